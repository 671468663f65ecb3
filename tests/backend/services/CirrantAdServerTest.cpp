// The library's own adverts against the content peer: choosing an advert from "advert.json",
// its picture (PNG or JPEG), the overlay and its taps, the advert file and refused ids.
#include <gtest/gtest.h>

#include "backend/services/AdvertFixture.h"

namespace town::test {

using peer::ContentPeer;
namespace {

class CirrantAdServerTest : public AdvertFixture {};

TEST_F(CirrantAdServerTest, WhichAdvertARequestGets) {
    struct Row {
        const char* name;
        ContentPeer::Json adverts;
        std::string request;
        std::string heard;
    };
    const int64_t since2012 = kNow - CirrantAdServer::kRotationOrigin;
    const std::string rotated = "r" + std::to_string(since2012 % 3);
    const Row rows[] = {
        {"a named advert", {Advert("a"), Advert("b")}, "b", "Retrieved b"},
        {"a name that matches none fails", {Advert("a")}, "zz", "Failed - (fail)"},
        {"any rotates by the seconds since 2012",
         {Advert("r0"), Advert("r1"), Advert("r2")},
         "",
         "Retrieved " + rotated},
        {"a name with % picks like any",
         {Advert("r0"), Advert("r1"), Advert("r2")},
         "promo%",
         "Retrieved " + rotated},
        {"only an end of validity is accepted whatever the time",
         {Advert("e", {{"AdExpires", kNow - 100}})},
         "e",
         "Retrieved e"},
        {"only a start is accepted", {Advert("s", {{"AdStart", kNow + 100}})}, "s", "Retrieved s"},
        {"outside its window",
         {Advert("w", {{"AdStart", kNow + 10}, {"AdExpires", kNow + 20}})},
         "w",
         "Failed - (fail)"},
        {"a local date text in the window",
         {Advert("d", {{"AdStart", kNow + 10},
                       {"AdExpires", kNow + 20},
                       {"AdStartTime", "2023-11-14 23:13:20"},
                       {"AdEndTime", "2023-11-14T23:14:00"}})},
         "d",
         "Retrieved d"},
        {"an unreadable date keeps the numbers",
         {Advert("u", {{"AdStart", kNow - 10}, {"AdExpires", kNow + 20}, {"AdStartTime", "soon"}})},
         "u",
         "Retrieved u"},
        {"a JPEG picture", {Advert("j", {{"NoPicture", true}})}, "j", "Retrieved j"},
        {"a picture that is not an image",
         {Advert("x", {{"NoPicture", true}})},
         "x",
         "Failed - (fail)"},
        {"a JPEG picture that fails after its rows began",
         {Advert("k", {{"NoPicture", true}})},
         "k",
         "Failed - (fail)"},
        {"the platform's own list wins", {Advert("p")}, "p", "Retrieved p"},
        {"an empty list", ContentPeer::Json::array(), "", "Failed - (fail)"},
    };
    cdn.PutAs("j", JpegOf(64, 48));
    cdn.PutAs("x", "not a picture");
    // The end marker turned into a second frame's: the decoder fails once every row is read.
    std::string secondFrame = JpegOf(64, 48);
    secondFrame.back() = '\xC9';
    cdn.PutAs("k", secondFrame);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(temp_.Join("data/Cirrant/AdServer"));
        Restart();
        List(row.adverts, std::string(row.name) == "the platform's own list wins"
                              ? CirrantPlatform::PrimaryPlatformName().value_or("")
                              : "Adverts");
        EXPECT_EQ(Request(row.request), row.heard);
    }
    // The JPEG picture was decoded at its size.
    Restart();
    List({Advert("j", {{"NoPicture", true}})});
    ASSERT_EQ(Request("j"), "Retrieved j");
    EXPECT_TRUE(Server().AdAvailable("j"));
}

TEST_F(CirrantAdServerTest, AShowLimitCountsTheTimesShownAndTheCacheIsReused) {
    List({Advert("lim", {{"AdNumShows", 1}})});
    ASSERT_EQ(Request("lim"), "Retrieved lim");
    Server().MarkAdAsShown(Server().CheckAdExists("lim"));
    EXPECT_EQ(Request("lim"), "Failed - (fail)");  // shown once: its limit
    List({Advert("none", {{"AdNumShows", nullptr}})});
    ASSERT_EQ(Request("none"), "Retrieved none");   // new: taken once
    EXPECT_EQ(Request("none"), "Failed - (fail)");  // known without a limit: skipped
    // Unlimited adverts stay eligible; a cached picture is used without a download.
    List({Advert("u")});
    ASSERT_EQ(Request("u"), "Retrieved u");
    Server().MarkAdAsShown(Server().CheckAdExists("u"));
    cdn.ClearRequests();
    EXPECT_EQ(Request("u"), "Retrieved u");
    EXPECT_TRUE(cdn.RequestedDigests() == std::vector<std::string>{"advert.json"});
    // An expired advert's picture goes with the next list.
    List({Advert("old", {{"AdExpires", kNow + 5}})});
    ASSERT_EQ(Request("old"), "Retrieved old");
    ASSERT_TRUE(platform::FileSystem::FileExists(Server().AdFilePath() + "/old"));
    CirrantTime::UpdateServerTime(kNow + 10);
    List({Advert("u")});
    Request("u");
    EXPECT_FALSE(platform::FileSystem::FileExists(Server().AdFilePath() + "/old"));
    EXPECT_EQ(Server().CheckAdExists("old"), nullptr);
}

TEST_F(CirrantAdServerTest, TheOverlayIsCentredAndItsTapsReportClickedOrClosed) {
    struct Row {
        const char* name;
        const char* type;
        std::string link;
        std::optional<platform::Vector2> tap;
        std::string heard;
        std::vector<std::string> opened;
        int16_t shown;
    };
    const Row rows[] = {
        {"a tap on a web picture",
         "web",
         "https://example.test/a",
         platform::Vector2{640, 360},
         "Clicked ad",
         {"https://example.test/a"},
         1},
        {"a tap beside it",
         "web",
         "https://example.test/a",
         platform::Vector2{100, 100},
         "Closed ad",
         {},
         0},
        {"a local advert opens nothing",
         "local",
         "https://example.test/a",
         platform::Vector2{640, 360},
         "Clicked ad",
         {},
         1},
        {"a file link is not opened",
         "web",
         "file:///etc/passwd",
         platform::Vector2{640, 360},
         "Clicked ad",
         {},
         1},
        {"a market link goes to the store",
         "market",
         "market://details?id=town",
         platform::Vector2{640, 360},
         "Clicked ad",
         {"market://details?id=town"},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(temp_.Join("data/Cirrant/AdServer"));
        platform::UrlOpener::Reset();
        Restart();
        List({Advert("ad", {{"AdType", row.type}, {"Path", row.link}})});
        ASSERT_EQ(Request("ad", true), "Retrieved ad");
        ASSERT_NE(CirrantAdView::Current(), nullptr);
        Frame(std::nullopt);
        // 320 x 240 at 720 / 640 = 1.125 times, centred on 1280 x 720.
        EXPECT_EQ(renderer.ImmediateLog(),
                  (std::vector<std::string>{"pixels 0.00 1280.00 720.00 0.00",
                                            "texture \"ad\" (460.00, 225.00, 360.00, 270.00)",
                                            "pixels 0.00 1.00 0.00 1.00"}));
        ads->heard.clear();
        Frame(row.tap);
        EXPECT_EQ(ads->heard, (std::vector<std::string>{row.heard}));
        EXPECT_EQ(CirrantAdView::Current(), nullptr);
        EXPECT_EQ(platform::UrlOpener::Requests(), row.opened);
        auto known = Server().CheckAdExists("ad");
        EXPECT_EQ(known->TimesShown(), row.shown);
        EXPECT_EQ(known->TimesClicked(), row.heard == "Clicked ad" ? 1 : 0);
        EXPECT_EQ(known->Texture(), nullptr);
    }
}

TEST_F(CirrantAdServerTest, TheAdvertFileRoundTripsAndACutFileKeepsTheAdvertsBeforeTheCut) {
    List({Advert("one"), Advert("two", {{"Path", "https://example.test/caf\u00e9/\u4e2d"}}),
          Advert("three")});
    ASSERT_NE(Request("one"), "(nothing)");
    Server().MarkAdAsShown(Server().CheckAdExists("two"));
    const std::string file = Server().AdFilePath() + "/" + CirrantAdServer::kFileName;
    Restart();
    ASSERT_EQ(Server().KnownAdverts()->count(), 3);
    auto two = Server().CheckAdExists("two");
    EXPECT_EQ(two->TimesShown(), 1);
    EXPECT_EQ(two->AdType(), CirrantAdData::CirrantAdType::Web);
    // Latin-1 letters stay one byte; others are percent-encoded, not cut.
    EXPECT_EQ(two->AdPath(), "https://example.test/caf\u00e9/%E4%B8%AD");

    std::vector<uint8_t> bytes = *platform::FileSystem::ReadAllBytes(file);
    bytes.resize(bytes.size() - 10);
    ASSERT_TRUE(platform::FileSystem::WriteAllBytes(file, bytes));
    Restart();
    EXPECT_EQ(Server().KnownAdverts()->count(), 2);
    EXPECT_NE(Server().CheckAdExists("two"), nullptr);
}

TEST_F(CirrantAdServerTest, AdvertIdsThatWouldLeaveTheCacheFolderAreRefused) {
    temp_.Write("data/Cirrant/x", "sentinel");
    List({Advert("../x", {{"NoPicture", true}}), Advert("a/../../x", {{"NoPicture", true}}),
          Advert("/tmp/x", {{"NoPicture", true}}), Advert("", {{"NoPicture", true}}),
          Advert("fine")});
    EXPECT_EQ(Request("fine"), "Retrieved fine");
    EXPECT_EQ(platform::FileSystem::ReadAllText(temp_.Join("data/Cirrant/x")), "sentinel");
    for (const char* refused : {"../x", "a/../../x", "/tmp/x"})
        EXPECT_EQ(Server().CheckAdExists(refused), nullptr) << refused;
}

}  // namespace
}  // namespace town::test
