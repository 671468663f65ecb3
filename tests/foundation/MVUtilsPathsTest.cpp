// Patched-over-shipped lookups, the content manifest refresh, file listing and file access.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "support/ContentFolders.h"

namespace town {
namespace {

using platform::FileSystem;
using Paths = std::vector<std::string>;

class ContentPathsTest : public test::ContentFoldersTest {};

TEST_F(ContentPathsTest, PatchedCopyWinsOverTheShippedPath) {
    Shipped("a.json");
    Patched("b.json");
    EXPECT_EQ(MVUtils::GetPersistentAssetsPath(), temp_.Join("data/Contents"));
    EXPECT_EQ(MVUtils::GetStreamingAssetsFile("a.json"), ShippedPath("a.json"));
    EXPECT_EQ(MVUtils::GetStreamingAssetsFile("b.json"), PatchedPath("b.json"));
    // Neither exists: still the shipped path.
    EXPECT_EQ(MVUtils::GetStreamingAssetsFile("c.json"), ShippedPath("c.json"));
    Patched("Quests/q.json");
    EXPECT_EQ(MVUtils::GetStreamingAssetsFileInDirectory("Quests", "q.json"),
              PatchedPath("Quests/q.json"));
    EXPECT_EQ(MVUtils::GetStreamingAssetsFile_IgnorePersistant("b.json"), ShippedPath("b.json"));
    // The patched folder already holds Quests/q.json, yet the subfolder lookup gives the shipped
    // folder. Patched copies are chosen file by file, not by folder.
    EXPECT_EQ(MVUtils::GetStreamingAssetsSubfolder("Quests"), ShippedPath("Quests"));
}

TEST_F(ContentPathsTest, NamesLeavingTheirFolderAreRefused) {
    // The file sits in data, one level above the patch folder data/Contents, so "../secret.json"
    // would reach a real file if the name were followed. Without it the check after the delete
    // would prove nothing.
    temp_.Write("data/secret.json", "{}");
    for (const char* name : {"../secret.json", "/etc/passwd", "a\\b", "http://h/x"}) {
        EXPECT_THROW(MVUtils::GetStreamingAssetsFile(name), ArgumentException) << name;
        EXPECT_THROW(MVUtils::GetStreamingAssetsSubfolder(name), ArgumentException) << name;
        EXPECT_THROW(MVUtils::GetFilesInPath(name, "*"), ArgumentException) << name;
    }
    // Unlike the lookups above, the delete does not throw for a refused name. It logs an error and
    // leaves the file.
    MVUtils::DeletePersistantFile("../secret.json");
    EXPECT_TRUE(FileSystem::FileExists(temp_.Join("data/secret.json")));
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "Refused content path: ../secret.json"));
}

TEST_F(ContentPathsTest, ManifestFillsItsCategoriesFromPatchedOrShippedFiles) {
    Patched("Quests/q.json");
    Shipped("Quests/r.json");
    Shipped("sa_file.json", R"({"Quests": "q.json,r.json", "Tasks": "t.json, u.json,,v.json",
                                "Crafting": "c.json"})");
    // The manifest has no Video entry, so this list is not replaced. The refresh still resolves
    // it, which turns the bare name into the shipped Video/kept path.
    Config::MOVIE_PATH = Paths{"kept"};
    MVUtils::RefreshSAFiles();
    EXPECT_EQ(Config::QUESTS_PATH,
              (Paths{PatchedPath("Quests/q.json"), ShippedPath("Quests/r.json")}));
    // No trimming; empty entries are kept.
    EXPECT_EQ(Config::TASKS_PATH, (Paths{ShippedPath("Tasks/t.json"), ShippedPath("Tasks/ u.json"),
                                         ShippedPath("Tasks/"), ShippedPath("Tasks/v.json")}));
    // Outside the manifest's categories: not read. Absent from it: left as it was (resolved).
    EXPECT_EQ(Config::CRAFTING_PATH, std::nullopt);
    EXPECT_EQ(Config::MOVIE_PATH, (Paths{ShippedPath("Video/kept")}));
    EXPECT_EQ(Config::FEATURE_DATA_PATH, std::nullopt);
}

TEST_F(ContentPathsTest, OnlyThePatchedManifestIsReadAndNoneChangesNothing) {
    MVUtils::RefreshSAFiles();
    EXPECT_EQ(Config::QUESTS_PATH, std::nullopt);
    Shipped("sa_file.json", R"({"Quests": "shipped.json"})");
    // Both manifests are present now, and they are not merged: shipped.json must not appear. The
    // patched manifest names a file that exists nowhere, so its entry resolves to the shipped
    // path.
    Patched("sa_file.json", R"({"Quests": "patched.json"})");
    MVUtils::RefreshSAFiles();
    EXPECT_EQ(Config::QUESTS_PATH, (Paths{ShippedPath("Quests/patched.json")}));
}

TEST_F(ContentPathsTest, RefusedManifestNamesAreDropped) {
    // Inside the raw string both backslashes reach the JSON parser, which reads them as one. The
    // name is thus the same as the one the ordinary literal in the loop below spells.
    Shipped("sa_file.json", R"({"Features": "../x.json,/etc/x,a\\b,http://h/x,ok.json"})");
    MVUtils::RefreshSAFiles();
    EXPECT_EQ(Config::FEATURE_DATA_PATH, (Paths{ShippedPath("Features/ok.json")}));
    for (const char* name : {"../x.json", "/etc/x", "a\\b", "http://h/x"})
        EXPECT_TRUE(
            log_.Contains(platform::LogLevel::Error, std::string("Refused content path: ") + name))
            << name;
}

TEST_F(ContentPathsTest, ASecondRefreshResolvesTheRememberedNamesAfresh) {
    Shipped("Quests/q.json");
    Shipped("sa_file.json", R"({"Quests": "q.json"})");
    MVUtils::RefreshSAFiles();
    const auto first = Config::QUESTS_PATH;
    Shipped("sa_file.json", R"({"Video": "m.json"})");
    MVUtils::RefreshSAFiles();
    // The second manifest no longer mentions Quests, so the list is resolved again from the
    // remembered name q.json. Resolving the stored path instead would put the Quests folder in
    // front of a full path.
    EXPECT_EQ(Config::QUESTS_PATH, first);
    Patched("Quests/q.json");
    MVUtils::RefreshSAFiles();
    EXPECT_EQ(Config::QUESTS_PATH, (Paths{PatchedPath("Quests/q.json")}));
    // A list set from outside holds names, resolved once per refresh.
    Config::CRAFTING_PATH = Paths{"c.json"};
    MVUtils::RefreshSAFiles();
    // The second call shows that a resolved list is not taken for fresh names, which would prefix
    // the Crafting folder twice.
    MVUtils::RefreshSAFiles();
    EXPECT_EQ(Config::CRAFTING_PATH, (Paths{ShippedPath("Crafting/c.json")}));
}

TEST_F(ContentPathsTest, BadManifestFailsBeforeAnyListChanges) {
    struct Case {
        const char* text;
        bool formatError;
    };
    // In the first case Features is valid and stands before the bad Tasks value, so a refresh that
    // filled lists as it read would leave f.json behind. The second text is valid JSON but not an
    // object, and the third breaks off.
    const Case cases[] = {{R"({"Features": "f.json", "Tasks": 5})", false},
                          {R"(["Features"])", false},
                          {R"({"Features": )", true}};
    for (const Case& c : cases) {
        Config::FEATURE_DATA_PATH = std::nullopt;
        Shipped("sa_file.json", c.text);
        if (c.formatError)
            EXPECT_THROW(MVUtils::RefreshSAFiles(), FormatException) << c.text;
        else
            EXPECT_THROW(MVUtils::RefreshSAFiles(), InvalidCastException) << c.text;
        EXPECT_EQ(Config::FEATURE_DATA_PATH, std::nullopt) << c.text;
    }
}

TEST_F(ContentPathsTest, UpdateSAFilePathRefsLeavesNoListOrNoDirectoryAlone) {
    std::optional<Paths> none;
    MVUtils::UpdateSAFilePathRefs(none, "Quests");
    EXPECT_EQ(none, std::nullopt);
    std::optional<Paths> names = Paths{"a"};
    MVUtils::UpdateSAFilePathRefs(names, "");
    EXPECT_EQ(names, (Paths{"a"}));
}

TEST_F(ContentPathsTest, FilesInPathInByteOrderWithPatchedCopiesInPlace) {
    for (const char* f : {"Q/b.json", "Q/B.json", "Q/a/x.json", "Q/a.json", "Q/.hidden.json",
                          "Q/c.txt", "Q/[1].json"})
        Shipped(f);
    // This copy replaces a shipped file and takes its place in the list. The next two have no
    // shipped counterpart and go after all shipped entries, so Q/0.json comes late although 0
    // sorts before B.
    Patched("Q/a/x.json");
    Patched("Q/0.json");
    Patched("Q/z/new.json");
    // Byte values decide the order: the dot (0x2E) comes before B (0x42), [ (0x5B) and a (0x61).
    // Q/a.json precedes Q/a/x.json because the dot is one below the slash (0x2F).
    const Paths expected = {ShippedPath("Q/.hidden.json"), ShippedPath("Q/B.json"),
                            ShippedPath("Q/[1].json"),     ShippedPath("Q/a.json"),
                            PatchedPath("Q/a/x.json"),     ShippedPath("Q/b.json"),
                            PatchedPath("Q/0.json"),       PatchedPath("Q/z/new.json")};
    EXPECT_EQ(MVUtils::GetFilesInPath("Q", "*.json"), expected);
    // Brackets stand for themselves. Read as a character class, the pattern would want 1.json and
    // miss this file.
    EXPECT_EQ(MVUtils::GetFilesInPath("Q", "[1].json"), (Paths{ShippedPath("Q/[1].json")}));
    // The question mark matches one character of the file name, not of the path, so x.json in the
    // subfolder qualifies while new.json and [1].json do not.
    EXPECT_EQ(MVUtils::GetFilesInPath("Q", "?.json"),
              (Paths{ShippedPath("Q/B.json"), ShippedPath("Q/a.json"), PatchedPath("Q/a/x.json"),
                     ShippedPath("Q/b.json"), PatchedPath("Q/0.json")}));
    EXPECT_THROW(MVUtils::GetFilesInPath("Missing", "*"), IOException);
    Shipped("R/only.json");
    EXPECT_EQ(MVUtils::GetFilesInPath("R", "*"), (Paths{ShippedPath("R/only.json")}));
}

TEST_F(ContentPathsTest, ReadsLocalFilesAndFileAddressesOnly) {
    temp_.Write("bom8.txt", "\xEF\xBB\xBFhi");
    temp_.Write("bom16.txt", std::string("\xFF\xFEh\0i\0", 6));
    temp_.Write("plain.txt", "plain");
    EXPECT_EQ(MVUtils::ReadAllText(temp_.Join("bom8.txt")), "hi");
    EXPECT_EQ(MVUtils::ReadAllText(temp_.Join("bom16.txt")), "hi");
    EXPECT_EQ(MVUtils::ReadAllText("file://" + temp_.Join("plain.txt")), "plain");
    EXPECT_TRUE(MVUtils::FileIsExists("file://" + temp_.Join("plain.txt")));
    EXPECT_THROW(MVUtils::ReadAllText(temp_.Join("missing.txt")), IOException);
    // The first two are not file addresses, and the third names a host where the accepted form
    // above has none. Reading throws, while the existence checks answer false.
    for (const std::string address :
         {"http://127.0.0.1:1/x", "jar:file:///a!/assets/x", "file://otherhost/x"}) {
        EXPECT_THROW(MVUtils::ReadAllText(address), IOException) << address;
        EXPECT_FALSE(MVUtils::FileIsExists(address)) << address;
        EXPECT_FALSE(MVUtils::WebFileExists(address)) << address;
    }
}

TEST_F(ContentPathsTest, DeserializeJsonFileWantsAnObject) {
    temp_.Write("obj.json", R"({"a": 1})");
    temp_.Write("list.json", "[1]");
    temp_.Write("bad.json", "{");
    EXPECT_EQ(MVUtils::DeserializeJsonFile(temp_.Join("obj.json"))->Count(), 1u);
    EXPECT_THROW(MVUtils::DeserializeJsonFile(temp_.Join("list.json")), InvalidCastException);
    // Broken JSON gives null while valid JSON of the wrong kind throws, so callers have two
    // failures to handle.
    EXPECT_EQ(MVUtils::DeserializeJsonFile(temp_.Join("bad.json")), nullptr);
}

TEST_F(ContentPathsTest, DeletesAndTruncatesInsideThePatchFolder) {
    Patched("p.json");
    Patched("sub/q.json");
    MVUtils::DeletePersistantFile("p.json");
    MVUtils::DeletePersistantFile("never.json");
    EXPECT_FALSE(FileSystem::FileExists(PatchedPath("p.json")));
    temp_.Write("t.txt", "abc");
    MVUtils::TruncateFile(temp_.Join("t.txt"));
    EXPECT_EQ(FileSystem::ReadAllText(temp_.Join("t.txt")), "");
    MVUtils::DeleteFile(temp_.Join("t.txt"));
    EXPECT_FALSE(FileSystem::FileExists(temp_.Join("t.txt")));
    // sub/q.json is still there, so this must remove a folder that is not empty. Contents itself
    // goes too, but its parent stays.
    MVUtils::DeleteExistingGameData();
    EXPECT_FALSE(FileSystem::Exists(temp_.Join("data/Contents")));
    EXPECT_TRUE(FileSystem::DirectoryExists(temp_.Join("data")));
    // With no persistent folder known nothing is deleted anywhere.
    MVUtils::ApplicationPersistentDataPath.clear();
    MVUtils::DeleteExistingGameData();
}

}  // namespace
}  // namespace town
