#include "LoaderFixture.h"

namespace picture_test {
namespace {

class PictureAddress : public LoaderTest
{
protected:
    PictureAddress() { Start(); }

    // What the server is asked for.
    std::string TargetOf(const Key& key)
    {
        const std::size_t before = server_.Total();
        EXPECT_EQ(Load(key), "0/0");
        const std::vector<std::string> targets = server_.Targets();
        return targets.size() == before + 1 ? targets.back() : "not asked";
    }

    static Key WithType(const std::string& address, int type)
    {
        const Key key = OrdinaryKey(address);
        key->SetValurl_type(static_cast<ZellPictureLoader::CImgUrlKey::Type>(type));
        return key;
    }
};

TEST_F(PictureAddress, RelativeAddressBelongsToTheSite)
{
    EXPECT_EQ(TargetOf(OrdinaryKey("/pictures/a.jpg")), "/pictures/a.jpg");
}

TEST_F(PictureAddress, RelativeAddressWithoutSlashGetsOne)
{
    EXPECT_EQ(TargetOf(OrdinaryKey("pictures/a.jpg")), "/pictures/a.jpg");
}

TEST_F(PictureAddress, SiteCanHaveAPathOfItsOwn)
{
    const Key key = OrdinaryKey("/pictures/a.jpg");
    key->SetValidWorkStation(7);
    EXPECT_EQ(TargetOf(key), "/seven/pictures/a.jpg");
}

TEST_F(PictureAddress, SiteMinusOneIsTheClientsOwn)
{
    const Key key = OrdinaryKey("/pictures/a.jpg");
    key->SetValidWorkStation(0xFFFFFFFFu);
    EXPECT_EQ(TargetOf(key), "/pictures/a.jpg");
}

TEST_F(PictureAddress, AbsoluteAddressNeedsNoSite)
{
    const Key key = OrdinaryKey(server_.url() + "/elsewhere/a.jpg");
    key->SetValidWorkStation(99);
    EXPECT_EQ(TargetOf(key), "/elsewhere/a.jpg");
}

TEST_F(PictureAddress, AbsoluteAddressMayBeInCapitals)
{
    EXPECT_EQ(TargetOf(OrdinaryKey("HTTP" + server_.url().substr(4) + "/a.jpg")), "/a.jpg");
}

TEST_F(PictureAddress, OrdinaryAddressKeepsItsQueryAndIgnoresTheRequest)
{
    const Key key = OrdinaryKey("/pictures/a.jpg?size=2");
    key->SetValstr_request("size=2");
    EXPECT_EQ(TargetOf(key), "/pictures/a.jpg?size=2");
}

TEST_F(PictureAddress, DeviceAddressIsPutTogetherWithItsRequest)
{
    EXPECT_EQ(TargetOf(DeviceKey("/device/picture", "QUERN&camera=3&event=17")),
              "/device/picture?QUERN&camera=3&event=17");
}

TEST_F(PictureAddress, DeviceAddressThatIsBothPartsIsUsedOnce)
{
    EXPECT_EQ(TargetOf(DeviceKey("/device/QUERN/3", "/device/QUERN/3")), "/device/QUERN/3");
}

TEST_F(PictureAddress, DeviceAddressWithoutRequestGetsNoQuestionMark)
{
    EXPECT_EQ(TargetOf(DeviceKey("/device/picture", "")), "/device/picture");
}

TEST_F(PictureAddress, DockStationFileIsNamedByDeviceAndFile)
{
    const Key key = WithType("42", 4);
    key->SetValdevice_id(9);
    EXPECT_EQ(TargetOf(key), "/dock/9/files/42");
}

TEST_F(PictureAddress, DockStationFileNameIsOnePartOfThePath)
{
    const Key key = WithType("a/b?c", 4);
    key->SetValdevice_id(9);
    EXPECT_EQ(TargetOf(key), "/dock/9/files/a%2Fb%3Fc");
}

TEST_F(PictureAddress, ThumbnailIsAskedForInTheQuery)
{
    const Key plain = OrdinaryKey("/pictures/a.jpg");
    plain->SetValis_Thumbnail_image(true);
    EXPECT_EQ(TargetOf(plain), "/pictures/a.jpg?thumbnail=1");
    const Key with_query = OrdinaryKey("/pictures/a.jpg?x=1");
    with_query->SetValis_Thumbnail_image(true);
    EXPECT_EQ(TargetOf(with_query), "/pictures/a.jpg?x=1&thumbnail=1");
}

TEST_F(PictureAddress, LettersThatAnAddressCannotHoldAreEncoded)
{
    EXPECT_EQ(TargetOf(OrdinaryKey("/pictures/front door \xC3\xA9\"<\t.jpg")),
              "/pictures/front%20door%20%C3%A9%22%3C%09.jpg");
}

TEST_F(PictureAddress, LettersThatAreEncodedAlreadyStaySo)
{
    EXPECT_EQ(TargetOf(OrdinaryKey("/pictures/front%20door.jpg?a=b&c=%26")),
              "/pictures/front%20door.jpg?a=b&c=%26");
}

TEST_F(PictureAddress, FragmentIsCutOff)
{
    EXPECT_EQ(TargetOf(OrdinaryKey("/pictures/a.jpg#top")), "/pictures/a.jpg");
}

TEST_F(PictureAddress, UnknownSiteIsAnError)
{
    const Key key = OrdinaryKey("/pictures/a.jpg");
    key->SetValidWorkStation(99);
    EXPECT_EQ(Load(key), "23/4");
    EXPECT_EQ(server_.Total(), 0u);
}

TEST_F(PictureAddress, EmptyAddressIsAnError)
{
    std::string data = "as it was";
    EXPECT_EQ(Load(OrdinaryKey("")), "22/3");
    EXPECT_EQ(Load(WithType("", 4)), "22/3");
    EXPECT_EQ(LoadIntoMemory(OrdinaryKey(""), data), "22/3");
    EXPECT_EQ(data, "as it was");
    EXPECT_EQ(CountEntries(exports_), 0u);
}

TEST_F(PictureAddress, MissingKeyIsAnError)
{
    std::string data;
    EXPECT_EQ(Load(nullptr), "22/3");
    EXPECT_EQ(LoadIntoMemory(nullptr, data), "22/3");
    ErrorCode error;
    ZellPictureLoader::CImageMultiSyncLoader loader;
    EXPECT_FALSE(loader.SyncLoadImage(error, nullptr));
    EXPECT_EQ(Text(error), "22/3");
}

TEST_F(PictureAddress, OtherProtocolsAreRefused)
{
    EXPECT_EQ(Load(OrdinaryKey("ftp://127.0.0.1/a.jpg")), "22/1");
    EXPECT_EQ(Load(OrdinaryKey("file:///etc/hostname")), "22/1");
    EXPECT_EQ(CountEntries(exports_), 0u);
}

TEST_F(PictureAddress, AccountGoesToTheSiteOnly)
{
    SetSites("operator", "secret");
    TargetOf(OrdinaryKey("/pictures/a.jpg"));
    EXPECT_EQ(server_.LastHeader("Authorization"), "Basic b3BlcmF0b3I6c2VjcmV0");
    TargetOf(OrdinaryKey(server_.local_name_url() + "/pictures/b.jpg"));
    EXPECT_EQ(server_.LastHeader("Authorization"), "");
    TargetOf(OrdinaryKey(server_.url() + "/pictures/c.jpg"));
    EXPECT_EQ(server_.LastHeader("Authorization"), "Basic b3BlcmF0b3I6c2VjcmV0");
}

TEST_F(PictureAddress, KeyGivesBackWhatWasSet)
{
    ZellPictureLoader::CImgUrlKey key;
    EXPECT_FALSE(key.GetValb_save_cache());
    key.SetValaccess_type(static_cast<ZellPictureLoader::CImgUrlKey::AccessType>(2));
    key.SetValperson_id(5);
    const ZellPictureLoader::CImgUrlKey copy(key);
    EXPECT_EQ(copy.GetValaccess_type(), 2);
    EXPECT_EQ(copy.GetValperson_id(), 5u);
}

}  // namespace
}  // namespace picture_test
