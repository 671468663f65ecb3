// Content checks against the content peer: final reports, what is fetched and what stays on
// disk, download order and limit, progress, retries, resuming, refused paths and side files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "backend/services/VersionsFixture.h"

namespace town::test {

using peer::ContentPeer;
namespace {

// Drives content checks through the core against the fixture's content peer. A test typically
// prepares the local folder, publishes a manifest through cdn, runs Check until a Success or Fail
// line is heard, then compares the listener's reports, the requested digests and the files on
// disk. Tests that must look at an update midway call CheckFilesForUpdates themselves and pump
// until the first report. MakeVersions stands for a restart: it drops the versions object, so what
// the new one knows comes from the saved manifest. Settings such as MaxActiveConnections therefore
// have to follow Installed or MakeVersions, not precede them.
class CirrantVersionsTest : public VersionsFixture {};

// How a server entry gives its digest.
enum class Digest { Md5, Empty, Upper };

// One file as the peer serves it. Rows that give only a name and bytes keep the Md5 default, so
// just the rows about odd digests spell out the third value.
struct ServerFile {
    const char* name;
    const char* bytes;
    Digest digest = Digest::Md5;
};

// A row of the table below. Rows are initialised by position, so a field added anywhere but at the
// end, or two fields swapped, shifts the values of the existing rows.
struct Case {
    const char* name;
    bool installed;  // a manifest of version 5, commit "c5", source "s1" with the local files
    VersionsFixture::Files local;
    // The version, commit and source the server manifest announces, to be set against the
    // installed 5, "c5" and "s1".
    int64_t version;
    const char* commit;
    const char* source;
    std::vector<ServerFile> server;
    const char* diffKey;  // the campaign group "GroupB" written as this key; none: no campaign
    std::vector<ServerFile> diffs;
    // False asks only whether an update exists: the "check only" row hears Update and Success, yet
    // requests no bytes and keeps version 5.
    bool updateFiles;
    // Final reports in order, with the progress lines filtered out, since their number depends on
    // how the bytes arrive.
    std::vector<std::string> results;
    std::set<std::string> fetched;  // names whose bytes were requested
    // The complete content folder, compared as a whole map, so a leftover or side file fails the
    // row just as a missing file does.
    std::map<std::string, std::string> onDisk;
    int64_t savedVersion;  // the version in the manifest afterwards
};

// Each row starts from an empty data folder and is judged on its reports, requests, files and the
// version saved afterwards.
TEST_F(CirrantVersionsTest, ACheckEndsAsTheManifestSays) {
    const Files kLocal = {{"a.txt", "alpha"}, {"b.txt", "beta"}};
    const std::vector<ServerFile> kSame = {{"a.txt", "alpha"}, {"b.txt", "beta"}};
    const std::vector<ServerFile> kChanged = {{"a.txt", "alpha2"}, {"b.txt", "beta"}};
    const char* kFailA = "Fail -1 Failed to download file a.txt";
    // Some rows differ from what the files alone suggest. With the same version and commit the
    // check ends in code 33 although a.txt differs on the server. With source "s2", b.txt is
    // fetched again although its bytes are unchanged, and a.txt, which the new manifest does not
    // list, is removed. The first update likewise removes stale.txt, which no manifest recorded.
    const Case cases[] = {
        {"same version and commit",
         true,
         kLocal,
         5,
         "c5",
         "s1",
         kChanged,
         nullptr,
         {},
         true,
         {"Fail 33 Version Up To Date"},
         {},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         5},
        {"check only",
         true,
         kLocal,
         6,
         "c6",
         "s1",
         kChanged,
         nullptr,
         {},
         false,
         {"Update", "Success"},
         {},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         5},
        {"every file matches",
         true,
         kLocal,
         6,
         "c6",
         "s1",
         kSame,
         nullptr,
         {},
         true,
         {"Success"},
         {},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         6},
        {"one file changed",
         true,
         kLocal,
         6,
         "c6",
         "s1",
         kChanged,
         nullptr,
         {},
         true,
         {"Update", "Success"},
         {"a.txt"},
         {{"a.txt", "alpha2"}, {"b.txt", "beta"}},
         6},
        {"source changed",
         true,
         kLocal,
         6,
         "c6",
         "s2",
         {{"b.txt", "beta"}},
         nullptr,
         {},
         true,
         {"Update", "Success"},
         {"b.txt"},
         {{"b.txt", "beta"}},
         6},
        {"first update",
         false,
         {{"stale.txt", "old"}},
         1,
         "c1",
         "s1",
         kSame,
         nullptr,
         {},
         true,
         {"Update", "Success"},
         {"a.txt", "b.txt"},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         1},
        {"campaign diff in another case",
         true,
         kLocal,
         6,
         "c6",
         "s1",
         kSame,
         "gRoUpb",
         {{"a.txt", "alpha-b"}, {"b.txt", "beta"}, {"c.txt", "gamma"}},
         true,
         {"Update", "Success"},
         {"a.txt", "c.txt"},
         {{"a.txt", "alpha-b"}, {"b.txt", "beta"}, {"c.txt", "gamma"}},
         6},
        {"a diff without a campaign is not used",
         true,
         kLocal,
         6,
         "c6",
         "s1",
         kSame,
         nullptr,
         {{"a.txt", "alpha-b"}},
         true,
         {"Success"},
         {},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         6},
        {"empty hash taken unchecked",
         true,
         kLocal,
         6,
         "c6",
         "s1",
         {{"a.txt", "alpha"}, {"b.txt", "beta"}, {"e.txt", "eps", Digest::Empty}},
         nullptr,
         {},
         true,
         {"Update", "Success"},
         {"e.txt"},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}, {"e.txt", "eps"}},
         6},
        {"upper-case hash fails every time",
         true,
         kLocal,
         6,
         "c6",
         "s1",
         {{"a.txt", "alpha2", Digest::Upper}, {"b.txt", "beta"}},
         nullptr,
         {},
         true,
         {"Update", kFailA},
         {"a.txt"},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test and share one temporary folder, so the previous row's files
        // and manifest must go first.
        std::filesystem::remove_all(temp_.Join("data"));
        if (c.installed) {
            Installed(5, "c5", "s1", c.local);
        } else {
            // The files are written without a manifest, leaving content on disk that nothing
            // vouches for.
            for (const auto& [name, bytes] : c.local)
                temp_.Write(std::string(kContent) + "/" + name, bytes);
            // Without a new object this row would go on with the manifest the previous row's
            // object had loaded.
            MakeVersions();
        }
        // Turns requested digests back into file names. Two names with identical bytes in one row
        // would share a digest and the later one would win, so a row should give different files
        // different bytes.
        std::map<std::string, std::string> nameOfDigest;
        // Stores the bytes in the peer and builds the manifest list naming them. It serves both
        // the main list and the campaign list, and both fill nameOfDigest.
        auto entries = [&](const std::vector<ServerFile>& files) {
            ContentPeer::Json list = ContentPeer::Json::array();
            for (const ServerFile& file : files) {
                std::string digest = cdn.Put(file.bytes);
                nameOfDigest[digest] = file.name;
                if (file.digest == Digest::Empty) {
                    // Fetched from the repository address itself.
                    digest.clear();
                    cdn.PutAs(digest, file.bytes);
                    nameOfDigest[digest] = file.name;
                }
                // The bytes are also served under the upper-case digest, so the download itself
                // works and it is the comparison with the lower-case digest that fails. The row
                // then ends with the old a.txt and version 5.
                if (file.digest == Digest::Upper) {
                    std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
                    cdn.PutAs(digest, file.bytes);
                    nameOfDigest[digest] = file.name;
                }
                list.push_back({{"n", file.name}, {"d", digest}});
            }
            return list;
        };
        ContentPeer::Json manifest = {{"version", c.version},
                                      {"commit", c.commit},
                                      {"source", c.source},
                                      {"contents", entries(c.server)}};
        // A row with diffs but no diffKey still publishes them under the exact group name, which
        // shows that the list is ignored for want of a campaign and not for want of a matching
        // key.
        if (!c.diffs.empty()) manifest[c.diffKey ? c.diffKey : "GroupB"] = entries(c.diffs);
        // The source answers "GroupB" while the row's key is "gRoUpb", so the list is found only
        // if case is disregarded.
        if (c.diffKey) CirrantVersions::SetCampaignGroupSource([] { return "GroupB"; });
        cdn.SetManifest(manifest);
        // Leaves only this row's requests to be counted.
        cdn.ClearRequests();

        ASSERT_TRUE(Check(c.updateFiles));
        // The source is static and outlives the versions object; left set, it would give the
        // following rows a campaign too.
        CirrantVersions::SetCampaignGroupSource(nullptr);
        EXPECT_EQ(versionsListener->Results(), c.results);
        // A set, because a file that fails is requested several times. A digest the row never
        // published maps to an empty name, which makes the comparison fail.
        std::set<std::string> fetched;
        for (const std::string& digest : cdn.RequestedDigests())
            fetched.insert(nameOfDigest[digest]);
        EXPECT_EQ(fetched, c.fetched);
        EXPECT_EQ(OnDisk(), c.onDisk);
        // The version is read back through a new object, so it is the one saved on disk and not
        // one held in memory.
        MakeVersions();
        EXPECT_EQ(Versions().VersioningVersion(), c.savedVersion);
    }
}

// Only "hd" is registered as a category, so two of the four category lists join the base file: the
// top-level "hd" and the one inside the platform's dictionary. The exact map at the end shows that
// neither "sd" file was taken.
TEST_F(CirrantVersionsTest, TheTextureCategoryAndThePlatformsListsJoinTheFiles) {
    Versions().SubContentCategories()->addObject(std::make_shared<CirrantValue>("hd"));
    ContentPeer::Json manifest = cdn.Manifest(2, "c2", "s1", {{"base.txt", "base"}});
    manifest["hd"] = {{{"n", "hd/top.png"}, {"d", cdn.Put("top")}}};
    manifest["sd"] = {{{"n", "sd/top.png"}, {"d", cdn.Put("sd")}}};
    // The platform's dictionary is matched in any case; its category lists join too.
    manifest["ANDROID"] = {{"hd", {{{"n", "hd/android.png"}, {"d", cdn.Put("android")}}}},
                           {"sd", {{{"n", "sd/android.png"}, {"d", cdn.Put("android sd")}}}}};
    cdn.SetManifest(manifest);
    ASSERT_TRUE(Check());
    EXPECT_EQ(versionsListener->Results().back(), "Success");
    EXPECT_EQ(OnDisk(),
              (std::map<std::string, std::string>{
                  {"base.txt", "base"}, {"hd/android.png", "android"}, {"hd/top.png", "top"}}));
}

// Nine files against a limit of six, so that three must wait and both the order and the limit can
// be seen.
TEST_F(CirrantVersionsTest, DownloadsStartFirstThenLastAndNeverMoreThanTheLimit) {
    Files files;
    for (int i = 0; i < 9; ++i)
        files.push_back({"f" + std::to_string(i), "bytes " + std::to_string(i)});
    cdn.SetManifest(cdn.Manifest(2, "c2", "s1", files));
    core.CheckFilesForUpdates(true);
    // Stops at the first report, when the first batch has started and the map still holds it
    // whole.
    ASSERT_TRUE(pump.RunUntil([&] { return !versionsListener->heard.empty(); }, 2000, 30.0));
    const auto& downloading = Versions().PendingUpdate()->DownloadingFiles;
    std::vector<std::string> first(downloading->allKeys().begin(),
                                   downloading->allKeys().begin() + downloading->count());
    // The first file comes from the front of the list and the others from its end backwards: f0,
    // then f8 down to f4, leaving f1, f2 and f3 waiting.
    EXPECT_EQ(first, (std::vector<std::string>{"f0", "f8", "f7", "f6", "f5", "f4"}));

    int most = 0;
    // The count is sampled each time the condition is evaluated, until the final report. Reaching
    // exactly 6 shows that the limit is used in full as well as kept.
    ASSERT_TRUE(pump.RunUntil(
        [&] {
            most = std::max(most, Versions().PendingUpdate()->DownloadingFiles->count());
            return versionsListener->Ended();
        },
        5000, 30.0));
    EXPECT_EQ(most, 6);
    EXPECT_EQ(versionsListener->Results().back(), "Success");
    EXPECT_EQ(OnDisk().size(), 9u);
}

TEST_F(CirrantVersionsTest, AProgressOfZeroIsReportedAsATenth) {
    cdn.SetManifest(cdn.Manifest(2, "c2", "s1", {{"a", "a"}, {"b", "b"}}));
    // Has to be set before the check starts. With nothing downloading, no real progress mixes with
    // the two values fed in below, and the total stays at two files.
    Versions().MaxActiveConnections = 0;  // both stay pending
    // Check would not do here: it waits for a final report, which cannot come while both files are
    // held back.
    core.CheckFilesForUpdates(true);
    ASSERT_TRUE(pump.RunUntil([&] { return !versionsListener->heard.empty(); }, 2000, 30.0));
    for (float fraction : {0.0f, 0.5f}) {
        Versions().OnFileDownloadUpdate(CirrantState::Update, nullptr,
                                        std::make_shared<CirrantValue>(fraction), nullptr);
    }
    // Half of one file out of two is 0.5 / 2 = 0.25. The first value works out at 0 and is
    // reported as 0.1 instead.
    EXPECT_EQ(versionsListener->progress, (std::vector<float>{0.1f, 0.25f}));
    EXPECT_FLOAT_EQ(Versions().CurrentUpdateProgress(), 0.25f);
}

TEST_F(CirrantVersionsTest, ProgressStaysInRangeAndEndsAtOne) {
    cdn.SetManifest(cdn.Manifest(2, "c2", "s1", {{"a", std::string(200000, 'a')}, {"b", "b"}}));
    ASSERT_TRUE(Check());
    // Without at least one report the loop below would pass having checked nothing.
    ASSERT_FALSE(versionsListener->progress.empty());
    for (float p : versionsListener->progress) {
        EXPECT_GT(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
    EXPECT_FLOAT_EQ(Versions().CurrentUpdateProgress(), 1.0f);
}

// Three checks on one versions object, because the retry count has to carry over from the first to
// the second; calling MakeVersions in between would lose it.
TEST_F(CirrantVersionsTest, ThreeFailedDownloadsAreRetriedAndTheFourthAbandonsTheUpdate) {
    Installed(5, "c5", "s1", {{"a", "old a"}, {"b", "old b"}});
    // Each fault ends one download: the queue's own retries end in the same fault.
    const std::string a = cdn.Put("new a");
    const std::string b = cdn.Put("new b");
    cdn.SetManifest({{"version", 6},
                     {"commit", "c6"},
                     {"source", "s1"},
                     {"contents", {{{"n", "a"}, {"d", a}}, {{"n", "b"}, {"d", b}}}}});
    cdn.FaultFile(a, ContentPeer::Fault::WrongBytes, 2);
    cdn.FaultFile(b, ContentPeer::Fault::Status500, 4);  // queue attempts: one failed download
    ASSERT_TRUE(Check());
    EXPECT_EQ(versionsListener->Results(), (std::vector<std::string>{"Update", "Success"}));
    // Two wrong downloads of a and one failed download of b make 3, which the update still
    // survives.
    EXPECT_EQ(Versions().Retries(), 3);
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"a", "new a"}, {"b", "new b"}}));

    // The count is the object's, not the file's: the next failure is the fourth.
    const std::string a3 = cdn.Put("third a");
    cdn.SetManifest({{"version", 7},
                     {"commit", "c7"},
                     {"source", "s1"},
                     {"contents", {{{"n", "a"}, {"d", a3}}}}});
    // With 3 already counted, one more failed download of this file is enough to abandon the
    // update.
    cdn.FaultFile(a3, ContentPeer::Fault::Truncate, 4);
    ASSERT_TRUE(Check());
    EXPECT_EQ(versionsListener->Results(),
              (std::vector<std::string>{"Update", "Fail -1 Failed to download file a"}));
    // Abandoning resets the count and empties both maps, so the next check does not inherit files
    // from this one.
    EXPECT_EQ(Versions().Retries(), 0);
    EXPECT_EQ(Versions().PendingUpdate()->PendingFiles->count(), 0);
    EXPECT_EQ(Versions().PendingUpdate()->DownloadingFiles->count(), 0);
    // The cut download never replaced the good copy, and no side file is left.
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"a", "new a"}, {"b", "new b"}}));

    // Counting starts again from 0.
    cdn.FaultFile(a3, ContentPeer::Fault::WrongBytes, 1);
    // The server still offers version 7 and the abandoned update did not record it, so the same
    // manifest is applied now.
    ASSERT_TRUE(Check());
    EXPECT_EQ(versionsListener->Results(), (std::vector<std::string>{"Update", "Success"}));
    EXPECT_EQ(Versions().Retries(), 1);
    EXPECT_EQ(OnDisk().at("a"), "third a");
}

TEST_F(CirrantVersionsTest, AnInterruptedUpdateResumesWithOnlyTheMissingFiles) {
    Installed(5, "c5", "s1", {{"f0", "old 0"}, {"f1", "old 1"}, {"f2", "old 2"}});
    Files files;
    for (int i = 0; i < 8; ++i)
        files.push_back({"f" + std::to_string(i), "new " + std::to_string(i)});
    cdn.SetManifest(cdn.Manifest(6, "c6", "s1", files));
    // One download at a time makes the point of interruption certain: f7 is requested only once f0
    // is done. It comes after Installed, which replaces the versions object.
    Versions().MaxActiveConnections = 1;
    // f0 comes first; the second download (f7) stalls and the app stops there.
    const std::string stalled = MD5("new 7");
    cdn.FaultFile(stalled, ContentPeer::Fault::Stall, 1);
    core.CheckFilesForUpdates(true);
    // The second digest requested is f7's, so by now f0 has been completed and recorded.
    ASSERT_TRUE(pump.RunUntil([&] { return cdn.RequestedDigests().size() >= 2; }, 3000, 30.0));
    pump.RunFrames(5);
    MakeVersions();
    backend.Release();
    // A finished file is recorded at once, but the version moves only when the whole update is
    // done. Were 6 saved here, the next check would answer that it is up to date and the other
    // files would never arrive.
    EXPECT_EQ(Versions().VersioningVersion(), 5);
    EXPECT_EQ(Versions().GetFileHash("f0"), MD5("new 0"));

    cdn.ClearRequests();
    ASSERT_TRUE(Check());
    EXPECT_EQ(versionsListener->Results().back(), "Success");
    const std::vector<std::string> requested = cdn.RequestedDigests();
    std::set<std::string> again(requested.begin(), requested.end());
    // Seven files, f1 to f7: two still hold old bytes, the rest are not there yet. f0 must not
    // appear, as its new digest is already in the manifest.
    std::set<std::string> expected;
    for (int i = 1; i < 8; ++i) expected.insert(MD5("new " + std::to_string(i)));
    EXPECT_EQ(again, expected);
    EXPECT_EQ(Versions().VersioningVersion(), 6);
    std::map<std::string, std::string> disk = OnDisk();
    EXPECT_EQ(disk.size(), 8u);
    // The digit after the "f" selects the expected bytes, so f3 must hold "new 3".
    for (const auto& [name, bytes] : disk) EXPECT_EQ(bytes, "new " + name.substr(1)) << name;
}

TEST_F(CirrantVersionsTest, PathsThatWouldLeaveTheContentFolderAreDroppedAndTheRestApplied) {
    temp_.Write("x", "sentinel");
    temp_.Write("data/x", "sentinel");
    ContentPeer::Json manifest = cdn.Manifest(2, "c2", "s1", {{"good.txt", "good"}});
    // Climbing, absolute, empty and backslash names. Each gets bytes of its own, hence a digest of
    // its own, so a request for any of them would show in the count at the end.
    for (const char* bad : {"../x", "a/../../x", "/tmp/x", "", "..\\x"})
        manifest["contents"].push_back({{"n", bad}, {"d", cdn.Put(std::string("bad ") + bad)}});
    manifest["contents"].push_back({{"n", "sub/ok.txt"}, {"d", cdn.Put("ok")}});
    cdn.SetManifest(manifest);
    ASSERT_TRUE(Check());
    // A refused entry does not fail the update; the remaining files are applied and the check
    // succeeds.
    EXPECT_EQ(versionsListener->Results(), (std::vector<std::string>{"Update", "Success"}));
    EXPECT_EQ(OnDisk(),
              (std::map<std::string, std::string>{{"good.txt", "good"}, {"sub/ok.txt", "ok"}}));
    EXPECT_EQ(platform::FileSystem::ReadAllText(temp_.Join("x")), "sentinel");
    EXPECT_EQ(platform::FileSystem::ReadAllText(temp_.Join("data/x")), "sentinel");
    // One request each for good.txt and sub/ok.txt: refused entries are dropped before
    // downloading, not after.
    EXPECT_EQ(cdn.RequestedDigests().size(), 2u);
}

TEST_F(CirrantVersionsTest, TheManifestEscapesItsTextsAndReadsTheOldUnescapedForm) {
    // A quote in a file name, and another in the commit below, would break the saved JSON if
    // written as they are. The new object reading both back shows that they were escaped.
    const std::string odd = "we\"ird name.txt";
    cdn.SetManifest(cdn.Manifest(3, "c\"3", "s1", {{odd, "odd"}, {"plain.txt", "plain"}}));
    ASSERT_TRUE(Check());
    ASSERT_EQ(versionsListener->Results().back(), "Success");
    MakeVersions();
    EXPECT_EQ(Versions().GetFileHash(odd), MD5("odd"));
    EXPECT_EQ(Versions().VersioningCommit(), "c\"3");

    // The hand-written form of earlier versions, with "l" on its own line.
    temp_.Write("data/manifest.json",
                "{\n\"version\" : 4,\n\"commit\" : \"c4\",\n\"source\" : \"s1\",\n"
                "\"contents\" : [\n{\n\"n\":\"plain.txt\",\n\"d\":\"" +
                    MD5("plain") + "\",\n\"l\":2\n}\n]\n}");
    MakeVersions();
    EXPECT_TRUE(Versions().VersionsFileExists());
    EXPECT_EQ(Versions().VersioningVersion(), 4);
    ASSERT_NE(Versions().GetVersionInfo("plain.txt"), nullptr);
    // The "l" number of an entry is what the object holds as localVersion.
    EXPECT_EQ(Versions().GetVersionInfo("plain.txt")->localVersion, 2);
}

// The server lists only b, so the update drops a from its work and a completion for it matches
// neither the pending nor the downloading files.
TEST_F(CirrantVersionsTest, ACompletionForAnIdInNeitherMapIsIgnoredAndItsSideFileRemoved) {
    Installed(5, "c5", "s1", {{"a", "old a"}});
    const std::string side = content_ + "/a" + CirrantVersions::kSideFileSuffix;
    temp_.Write(std::string(kContent) + "/a" + CirrantVersions::kSideFileSuffix, "stray");
    cdn.SetManifest(cdn.Manifest(6, "c6", "s1", {{"b", "new b"}}));
    // Keeps b pending, so the update is still open when the stray completion comes in.
    Versions().MaxActiveConnections = 0;  // the update waits with b pending
    versionsListener->heard.clear();
    core.CheckFilesForUpdates(true);
    ASSERT_TRUE(pump.RunUntil([&] { return !versionsListener->heard.empty(); }, 2000, 30.0));
    // Drops the Update heard at the start; whatever is heard from here on would come from the
    // callback.
    versionsListener->heard.clear();
    // Reported as a success on purpose: even then the stray bytes must not replace a or change its
    // recorded digest.
    Versions().ZCDownloadCallback("a", true, side);
    EXPECT_TRUE(versionsListener->heard.empty());
    EXPECT_FALSE(platform::FileSystem::Exists(side));
    EXPECT_EQ(Versions().GetFileHash("a"), MD5("old a"));
}

// Side files are removed only for the files the update fetches: left by a stopped download of
// one of them, they never complete. A content file named like a side file, and the side file
// of a download that is none of the update's, stay.
TEST_F(CirrantVersionsTest, ACheckRemovesOnlyTheSideFilesOfTheFilesItFetches) {
    // roof.part is ordinary content recorded in the manifest, although its name ends like a side
    // file.
    Installed(5, "c5", "s1", {{"a", "old a"}, {"roof.part", "roof"}});
    temp_.Write(std::string(kContent) + "/b.part", "cut b");
    // A temporary variant of a side file, in a subfolder: cleaning has to cover this form and
    // nested paths as well as the plain b.part.
    temp_.Write(std::string(kContent) + "/sub/c.part.tmp-1-1", "cut c");
    temp_.Write(std::string(kContent) + "/other.part", "another download");
    cdn.SetManifest(
        cdn.Manifest(6, "c6", "s1",
                     {{"a", "old a"}, {"roof.part", "roof"}, {"b", "new b"}, {"sub/c", "new c"}}));
    ASSERT_TRUE(Check());
    EXPECT_EQ(versionsListener->Results(), (std::vector<std::string>{"Update", "Success"}));
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"a", "old a"},
                                                            {"b", "new b"},
                                                            {"other.part", "another download"},
                                                            {"roof.part", "roof"},
                                                            {"sub/c", "new c"}}));
    // Only b and sub/c; a and roof.part already match their recorded digests.
    EXPECT_EQ(cdn.RequestedDigests().size(), 2u);
}

TEST_F(CirrantVersionsTest, ClearingContentRemovesTheManifestAndTheFolder) {
    Installed(5, "c5", "s1", {{"a", "old a"}});
    Versions().ClearAllContent();
    EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("data/manifest.json")));
    EXPECT_FALSE(platform::FileSystem::Exists(content_));
    // Asked of the same object, without MakeVersions: clearing must reset what is held in memory
    // along with the files.
    EXPECT_FALSE(Versions().VersionsFileExists());
    EXPECT_EQ(Versions().FileTable()->count(), 0);
}

// Needs no fixture, as both functions are static and work on a path or on bytes alone.
TEST(CirrantVersionsHashTest, DigestsAreLowerCaseHexOfExactly32Digits) {
    test::TempFolder temp;
    temp.Write("f", "The quick brown fox jumps over the lazy dog");
    const std::string file = temp.Join("f");
    const std::string md5 = "9e107d9d372bb6826bd81d3542a419d6";
    std::string upper = md5;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    struct Row {
        std::string path, hash;
        bool valid;
    };
    // Only the exact lower-case digest passes. Upper case, 31 digits, 33 digits and an empty hash
    // are refused, and so is the right digest for a file that does not exist.
    const Row rows[] = {
        {file, md5, true},        {file, upper, false}, {file, md5.substr(1), false},
        {file, md5 + "0", false}, {file, "", false},    {temp.Join("missing"), md5, false}};
    for (const Row& row : rows)
        EXPECT_EQ(CirrantVersions::ValidateHash(row.path, row.hash), row.valid) << row.hash;
    const std::string text = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(CirrantVersions::CalculateMD5Hash(
                  std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())),
              md5);
    // Empty input has no digest here, so the fixture's MD5 helper answers an empty string for a
    // file without bytes.
    EXPECT_EQ(CirrantVersions::CalculateMD5Hash({}), std::nullopt);
}

}  // namespace
}  // namespace town::test
