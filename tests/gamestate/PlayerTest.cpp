/*
 * Checks where a player's files live and how they are read, staged and carried over from an older
 * id. Paths are built from a static persistent folder plus the player's id, so each test sets that
 * folder before it asks for a path. Ids and file names that would climb out are refused, by an
 * exception from the constructor or by an empty path. The migration cases build a small cache
 * tree, run the move and then read which folder's content arrived.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

// The tests overwrite static MVUtils settings, which outlive any Player, so the fixture holds a
// StaticStateGuard for the length of each test.
class PlayerTest : public TempFolderTest {
  protected:
    StaticStateGuard guard_;
};

TEST_F(PlayerTest, CacheFileStaysInsideThePersistentFolder) {
    MVUtils::ApplicationPersistentDataPath = temp_.Join("data");
    struct Case {
        const char* id;
        const char* name;
        std::optional<std::string> expected;  // relative to the persistent folder
    };
    // The limit is the player's own folder, not just the root: "../p2/game.json" would still lie
    // inside data but belongs to p2, so it is refused. An empty id or an empty name gives no path
    // either.
    const Case cases[] = {
        {"p1", "game.json", "p1/game.json"},
        {"p1", "sub/lastETag", "p1/sub/lastETag"},
        {"p1", "../p2/game.json", std::nullopt},
        {"", "game.json", std::nullopt},
        {"p1", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.name);
        std::optional<std::string> path = Player(c.id).CacheFile(c.name);
        if (c.expected)
            EXPECT_EQ(path, temp_.Join("data/" + *c.expected));
        else
            EXPECT_EQ(path, std::nullopt);
    }

    // An id that would leave the folder makes no player at all.
    for (const char* id : {"..", "/etc", "a/../../b"}) {
        SCOPED_TRACE(id);
        // The whole id is resolved, not just its start: "a/../../b" goes down one folder and up
        // two, ending beside the root.
        EXPECT_THROW(Player{id}, ArgumentException);
    }

    // With no root there is nothing to build on, and CacheFile returns no value instead of a
    // relative path.
    MVUtils::ApplicationPersistentDataPath.clear();
    EXPECT_EQ(Player("p1").CacheFile("game.json"), std::nullopt);
}

// CacheDir is worked out at each call. The player made before any root was set follows every later
// change, from data/p1 to other/p1 and back to no value.
TEST_F(PlayerTest, CacheDirIsReadFromTheRootAndNeverNamesTheRoot) {
    // Made while the root is unknown, as a player made before the session set it.
    Player early("p1");
    EXPECT_EQ(early.CacheDir(), std::optional<std::string>());
    struct Case {
        const char* root;  // relative to the temp folder; empty: unknown
        const char* id;
        std::optional<std::string> expected;  // relative to the temp folder
    };
    const Case cases[] = {
        {"data", "p1", "data/p1"},
        {"other", "p1", "other/p1"},
        {"data", "", std::nullopt},  // the root itself, with every player in it
        {"", "p1", std::nullopt},    // a folder in the working directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " / " + c.id);
        // An empty root is passed on as an empty string, because joining it would name the temp
        // folder itself.
        MVUtils::ApplicationPersistentDataPath = *c.root ? temp_.Join(c.root) : std::string();
        const std::optional<std::string> expected =
            c.expected ? std::optional<std::string>(temp_.Join(*c.expected)) : std::nullopt;
        EXPECT_EQ(Player(c.id).CacheDir(), expected);
        // The early player has the id p1, as do all cases with an id, so the same expected path
        // holds for both players.
        if (*c.id) {
            EXPECT_EQ(early.CacheDir(), expected);
        }
    }
}

// The cache root is one level down, with a file placed beside it. A path such as "../outside" then
// leads to something real, and a copy from there would show.
class PlayerCacheTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        MVUtils::ApplicationPersistentDataPath = temp_.Join("root/cache");
        temp_.Write("root/outside/game.json", "secret");
    }
    std::string Read(const std::string& relative) const {
        return platform::FileSystem::ReadAllText(temp_.Join(relative)).value_or("<none>");
    }
    LogCapture log_;
};

// A timestamp is staged first and written by a separate call. Saving moves it to the file and sets
// the staged value back to -1, which stands for none.
TEST_F(PlayerCacheTest, Timestamps) {
    Player player("p1");
    EXPECT_EQ(player.ReadTimestamp(), -1);  // missing
    player.SaveStagedTimestamp();           // nothing staged: nothing written
    EXPECT_EQ(Read("root/cache/p1/timestamp"), "<none>");
    player.SetStagedTimestamp(42);
    player.SaveStagedTimestamp();
    EXPECT_EQ(player.ReadTimestamp(), 42);
    EXPECT_EQ(player.StagedTimestamp(), -1);
    temp_.Write("root/cache/p1/timestamp", "4x");
    // The whole text has to be a number: "4x" is not read as 4.
    EXPECT_EQ(player.ReadTimestamp(), -1);
    player.DeleteTimestamp();
    EXPECT_EQ(Read("root/cache/p1/timestamp"), "<none>");
    EXPECT_FALSE(Player::ValidTimeStamp(0));
}

// Each case differs in what is known about the old player: an id given by the caller, the map, the
// lastplayer file or a folder with the p_ prefix.
TEST_F(PlayerCacheTest, MigrationFindsTheOldFolder) {
    struct Case {
        const char* name;
        const char* map;         // null: no "player_map"
        const char* lastplayer;  // null: no "lastplayer"
        const char* oldId;       // null: none given
        const char* copiedFrom;  // null: nothing copied
    };
    // The given id is looked up whole or by its first 16 characters, so "0123456789abcdefXYZ"
    // finds old1. An id missing from the map, such as dev9, can still fall to the entry of another
    // device. Without any map nothing is copied, even though lastplayer names a folder that
    // exists.
    const Case cases[] = {
        {"by the old id", R"({"dev1":"old1"})", nullptr, "dev1", "old1"},
        {"by its first 16 characters", R"({"0123456789abcdef":"old1"})", nullptr,
         "0123456789abcdefXYZ", "old1"},
        {"from lastplayer", R"({})", "old1\n", nullptr, "old1"},
        {"no player_map", nullptr, "old1", nullptr, nullptr},
        {"a previous device", R"({"G:x":"no","dev2":"old1"})", nullptr, "dev9", "old1"},
        {"only the placeholder device", R"({"0f607264fc6318a9":"old1"})", nullptr, "dev9", nullptr},
        {"p_ folder", R"({})", nullptr, "dev3", "p_dev3"},
        {"../x in the map", R"({"dev1":"../outside"})", nullptr, "dev1", nullptr},
        {"../../etc in lastplayer", R"({})", "../../etc", nullptr, nullptr},
        {"empty lastplayer", R"({})", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the cache also removes u1, so a file copied in the case before cannot pass for
        // this one's result.
        platform::FileSystem::DeleteDirectory(temp_.Join("root/cache"));
        temp_.Write("root/cache/old1/game.json", "old1");
        temp_.Write("root/cache/old1/actions.json", "a");
        temp_.Write("root/cache/p_dev3/game.json", "p_dev3");
        if (c.map) temp_.Write("root/cache/player_map", c.map);
        if (c.lastplayer) temp_.Write("root/cache/lastplayer", c.lastplayer);
        Player::MigratePlayerData("u1",
                                  c.oldId ? std::optional<std::string>(c.oldId) : std::nullopt);
        // Each game.json holds the name of its own folder, so its text tells which folder was
        // copied.
        EXPECT_EQ(Read("root/cache/u1/game.json"), c.copiedFrom ? c.copiedFrom : "<none>");
        EXPECT_EQ(Read("root/outside/game.json"), "secret");
    }
    EXPECT_EQ(Read("root/cache/u1/lastETag"), "<none>");
    // The migration line shows the ids masked.
    temp_.Write("root/cache/player_map", R"({"device-id-1234":"old1"})");
    // All but the last four characters are starred: "user-5678" has nine, giving five stars and
    // 5678.
    Player::MigratePlayerData("user-5678", std::string("device-id-1234"));
    EXPECT_NE(LogCapture::ErrorLog().find("CirrantID: *****5678 : **********1234 : "),
              std::string::npos)
        << LogCapture::ErrorLog();
    EXPECT_EQ(LogCapture::ErrorLog().find("user-5678"), std::string::npos);

    // The level has to be set before the constructor runs, since that is what logs the line looked
    // for below.
    MVUtils::LOG_LEVEL = MVUtils::LogLevel::INFO;
    Player created("user-5678");
    EXPECT_NE(LogCapture::ConsoleLog().find("player created with id: *****5678 "),
              std::string::npos)
        << LogCapture::ConsoleLog();
    EXPECT_EQ(LogCapture::ConsoleLog().find("user-5678"), std::string::npos);
}

// A missing map reads as an empty dictionary, while a missing lastplayer file gives no value.
TEST_F(PlayerCacheTest, PlayerMapAndLastPlayer) {
    EXPECT_EQ(Player::GetPlayerMap()->Count(), 0u);
    EXPECT_EQ(Player::LastPlayerId(), std::nullopt);
    temp_.Write("root/cache/lastplayer", " p_abc \n");
    // Surrounding blanks are trimmed before the prefix is taken off: " p_abc \n" becomes "p_abc",
    // then "abc".
    EXPECT_EQ(Player::LastPlayerId(), "abc");
    EXPECT_EQ(Player::RemovePrefix(std::nullopt), std::nullopt);
    temp_.Write("root/cache/player_map", "[1]");
    // The file is valid JSON but holds a list, and that is an error instead of an empty map.
    EXPECT_ANY_THROW(Player::GetPlayerMap());
}

}  // namespace
}  // namespace town::test
