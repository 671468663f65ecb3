/*
 * Checks the replay's comparison with its expected files at three levels. The scripts run whole in
 * the runner process, the expected files of one day are compared with each other, and the text
 * helpers and the checkpoint check get small inputs written here. The helpers build on one
 * another: game and action texts are first brought to one form, and Diff then compares them line
 * by line. The expected root is process-wide state, so the checkpoint tests point it at a
 * temporary folder and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "gamestate/replay/RunnerProcess.h"
#include "platform/services/FileSystem.h"
#include "support/ReplayGolden.h"
#include "support/ScriptSuite.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::FileSystem;

// Every script of the replay plays headless in a process of its own and matches its expected
// files at each checkpoint.
class ReplayScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayScriptTest, MatchesItsExpectedFiles) {
    TempFolder temp;
    // Without a kill time Run waits until the runner ends by itself. A runner that did not start
    // keeps status -1, so it fails the check below just as a non-zero exit code does.
    const RunnerProcess run = RunnerProcess::Run({GetParam()}, temp.Join("err"));
    EXPECT_TRUE(run.Exited(0)) << run.err;
}

// The folder is listed when the tests are registered, so a new script there becomes a test without
// a change here. GoogleTest needs the names from ScriptTestName to be unique.
INSTANTIATE_TEST_SUITE_P(Scripts, ReplayScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/gamestate/replay/scripts")),
                         ScriptTestName);

// Over the expected files themselves: loading the day's town and quitting with no timer due
// changes nothing, and the day played with the action file and replayed by the load ends in
// the same town but for the tag of the last record saved.
TEST(ReplayGoldenTest, TheReloadedDayKeepsItsTownWithOrWithoutTheActionFile) {
    // A missing file reads as "(none)", which then shows up in the diff against the file that is
    // there.
    auto game = [](const std::string& script, const std::string& checkpoint) {
        return FileSystem::ReadAllText(ReplayGolden::ExpectedFolder(script, checkpoint) +
                                       "/game.json")
            .value_or("(none)");
    };
    EXPECT_EQ(ReplayGolden::Diff(game("town_day", "reloaded"), game("town_day", "end")), "");
    auto withoutLastAction = [&](const std::string& script) {
        const DictPtr state = Json::Parse(game(script, "reloaded")).AsDictionary();
        // The farm dictionary is shared with state, so the removal shows in the text written from
        // state next.
        state->Get("farm").AsDictionary()->Remove("last_action");
        return ReplayGolden::CanonicalGame(Json::Write(Value(state)));
    };
    EXPECT_EQ(ReplayGolden::Diff(withoutLastAction("town_day"), withoutLastAction("town_day_log")),
              "");
}

TEST(ReplayGoldenTest, GameFilesAreWrittenInOneForm) {
    struct Case {
        const char* text;
        const char* canonical;
    };
    // Dictionaries are sorted by key and lists keep their order. Numbers keep their kind: 1.0
    // stays 1.0, 2.5e0 becomes 2.5 and -0 becomes 0. The escaped é is written as its two UTF-8
    // bytes, while the line feed stays escaped.
    const Case cases[] = {
        {R"({"b":1,"a":{"y":[],"x":{}}})",
         "{\n  \"a\": {\n    \"x\": {},\n    \"y\": []\n  },\n  \"b\": 1\n}\n"},
        // Keys by byte: upper case, then "_", then lower case; a prefix first.
        {R"({"ab":0,"a":0,"_":0,"B":0})",
         "{\n  \"B\": 0,\n  \"_\": 0,\n  \"a\": 0,\n  \"ab\": 0\n}\n"},
        {R"([1.0, 2.5e0, -0, null, true, "\u00e9\n"])",
         "[\n  1.0,\n  2.5,\n  0,\n  null,\n  true,\n  \"\xc3\xa9\\n\"\n]\n"},
        {R"( "x" )", "\"x\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplayGolden::CanonicalGame(c.text), c.canonical);
    EXPECT_THROW(ReplayGolden::CanonicalGame("{"), FormatException);
}

TEST(ReplayGoldenTest, ActionFilesKeepTheirOrderAndTheirRecordsKeyOrder) {
    // The blank line is dropped and the spaces inside a record go, but type stays before a.
    EXPECT_EQ(ReplayGolden::CanonicalActions("{\"type\": \"b\", \"a\": 1}\n\n{\"type\":\"a\"}"),
              "{\"type\":\"b\",\"a\":1}\n{\"type\":\"a\"}\n");
    EXPECT_EQ(ReplayGolden::CanonicalActions(""), "");
    try {
        ReplayGolden::CanonicalActions("{}\n{\"type\":");
        FAIL();
    } catch (const FormatException& error) {
        EXPECT_EQ(std::string(error.what()), "actions.json line 2 is no JSON");
    }
}

TEST(ReplayGoldenTest, DiffShowsChangedLinesWithTheirContext) {
    EXPECT_EQ(ReplayGolden::Diff("a\nb\n", "a\nb\n"), "");
    EXPECT_EQ(ReplayGolden::Diff("1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\n2\n3\n4\nfive\n6\n7\n8\n9\n"),
              "@@ line 2\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n");
    // Changes far apart are separate runs; an added and a removed line.
    EXPECT_EQ(
        ReplayGolden::Diff("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n", "x\na\nb\nc\nd\ne\nf\ng\nh\ni\n"),
        "@@ line 1\n+x\n a\n b\n c\n@@ line 7\n g\n h\n i\n-j\n");
    // The lines are equal here, and an empty result would claim equal texts, so this difference
    // has a message of its own.
    EXPECT_EQ(ReplayGolden::Diff("a", "a\n"), "(the texts differ only in their final line feed)\n");
}

// The comparison of a checkpoint over a player's folder and an expected folder of a test's own.
class ReplayCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = ReplayGolden::ExpectedRoot();
        ReplayGolden::ExpectedRoot() = temp_.Join("expected");
        MVUtils::ApplicationPersistentDataPath = temp_.Join("data");
        FileSystem::CreateDirectory(temp_.Join("data"));
        FileSystem::CreateDirectory(Player::CACHE_ROOT() + "p");
    }
    // Runs after a failed ASSERT too, so later tests get the real expected root back.
    void TearDown() override { ReplayGolden::ExpectedRoot() = savedRoot_; }
    void Lay(const char* name, const std::string& text) {
        FileSystem::WriteFileAtomic(*Player::PlayerCacheFile("p", name), text);
    }
    // "(none)" tells a missing file from an empty one, which the test of the update relies on for
    // actions.json.
    std::string Expected(const char* name) {
        return FileSystem::ReadAllText(ReplayGolden::ExpectedFolder("s", "c") + "/" + name)
            .value_or("(none)");
    }

    // Declared first, so it is destroyed last, after the temporary folder.
    StaticStateGuard guard_;
    TempFolder temp_;
    std::string savedRoot_;
};

TEST_F(ReplayCheckTest, AMissingExpectedFileFailsAndAnUpdateWritesBoth) {
    Lay("game.json", R"({"farm":{"z":1,"a":2}})");
    // The last argument chooses between comparing (false) and writing the expected files (true). A
    // comparison goes on after the first missing file, so one message names both.
    std::optional<std::string> failure = ReplayGolden::Check("p", "s", "c", false);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("no expected file s/c/game.json"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("no expected file s/c/actions.json"), std::string::npos);

    EXPECT_FALSE(ReplayGolden::Check("p", "s", "c", true));
    EXPECT_EQ(Expected("game.json"), "{\n  \"farm\": {\n    \"a\": 2,\n    \"z\": 1\n  }\n}\n");
    EXPECT_EQ(Expected("actions.json"), "");  // no log: an empty one
    // The player still has no actions.json, and that matches the empty expected file the update
    // wrote.
    EXPECT_FALSE(ReplayGolden::Check("p", "s", "c", false));
}

TEST_F(ReplayCheckTest, AChangedValueFailsWithItsDiffAndTheExpectedFileStays) {
    Lay("game.json", R"({"farm":{"coins":5}})");
    Lay("actions.json", "{\"type\":\"ne\"}\n");
    ASSERT_FALSE(ReplayGolden::Check("p", "s", "c", true));
    Lay("game.json", R"({"farm":{"coins":6}})");
    std::optional<std::string> failure = ReplayGolden::Check("p", "s", "c", false);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure,
              "s/c/game.json differs (- expected, + actual):\n@@ line 1\n {\n"
              "   \"farm\": {\n-    \"coins\": 5\n+    \"coins\": 6\n   }\n }\n");
    EXPECT_EQ(Expected("game.json"), "{\n  \"farm\": {\n    \"coins\": 5\n  }\n}\n");
}

}  // namespace
}  // namespace town::test
