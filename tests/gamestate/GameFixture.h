// A Game over a small game state in a temporary cache root, with no content managers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/StaticContentLoader.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {

// Base for tests that need a Game but no loaded world. guard_ comes first among the members, so it
// is destroyed last, after the log and the player.
class GameFixture : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Needs the temporary folder made by the base SetUp, and must precede any save so that
        // files land in it.
        MVUtils::ApplicationPersistentDataPath = temp_.Join("cache");
        player_ = std::make_shared<Player>("p1");
    }

    // The smallest state a game is made from, with "last" and "time_at" of the playtime.
    static DictPtr State(uint64_t last = 1000, uint64_t timeAt = 0) {
        return Json::Parse(R"({"farm":{"resources":[],"buildings":[]},"playtime":{"level":1,)"
                           R"("wts_start":0,"last":)" +
                           std::to_string(last) + R"(,"time_at":)" + std::to_string(timeAt) + "}}")
            .AsDictionary();
    }

    std::unique_ptr<Game> MakeGame(DictPtr state, bool inFriendsGame = false) {
        // Each game gets its own buffer with no earlier actions, and takes ownership of it.
        auto buffer = std::make_unique<PersistedActionBuffer>(*player_, std::vector<DictPtr>{});
        return std::make_unique<Game>(nullptr, std::move(state), player_, loader_,
                                      std::move(buffer), nullptr, inFriendsGame);
    }

    std::string ReadCache(const std::string& name) const {
        return platform::FileSystem::ReadAllText(temp_.Join("cache/p1/" + name)).value_or("<none>");
    }

    StaticStateGuard guard_;
    LogCapture log_;
    StaticContentLoader loader_;
    std::shared_ptr<Player> player_;
};

}  // namespace town::test
