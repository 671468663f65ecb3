#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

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
        EXPECT_THROW(Player{id}, ArgumentException);
    }

    MVUtils::ApplicationPersistentDataPath.clear();
    EXPECT_EQ(Player("p1").CacheFile("game.json"), std::nullopt);
}

}  // namespace
}  // namespace town::test
