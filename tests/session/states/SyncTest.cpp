// The resync state on the start-up road, on fake time: its five entry cases in order, the
// network reload kept from deleting the town while offline, and the resync wait's two ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "presentation/SoundEffectManager.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/Sync.h"
#include "support/RoadBackend.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

class SyncTest : public ::testing::Test {
  protected:
    // A road town in play, online with the peer or offline.
    void Start(bool online) {
        std::optional<RoadBackend::Tables> tables;
        if (online) {
            tables.emplace();
            tables->accounts = {{"town1", "pw-1", "u-town1", "tok-1", RoadBackend::kDeviceID}};
            // No start-up dialogs: the bonus collected, no live event.
            tables->dailyBonus = {{"days", RoadBackend::Json::array()},
                                  {"currentDay", 1},
                                  {"alreadyCollected", true}};
            tables->liveEvents = RoadBackend::Json::object();
        }
        town_ = std::make_unique<TestTown>(0.1, 1577836800, 1, nullptr, std::vector<std::string>{},
                                           std::string(), true, tables);
        Game& game = town_->PlayTown();
        gamePath_ = *game.player->CacheFile(Game::GAME_FILE);
        game.SaveLocally(0, false, false, false);
        // No network from now on: the reachability test fails too.
        if (!online) {
            CirrantInternal::S_CheckUpdateTimer = 0;
            CirrantInternal::SetReachabilitySource([] { return false; });
        }
    }
    Session& TheSession() { return town_->TheSession(); }
    bool In(const char* name) { return TheSession().TheState() == Session::FindState(name)->state; }
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) town_->Frame();
        return done();
    }
    // Into the resync state as the main loop changes to it; the frame it is entered in.
    void EnterSync() {
        TheSession().ChangeState("Sync");
        ASSERT_TRUE(RunUntil([&] { return In("Sync"); }, 5));
    }
    // The state the session changes to next.
    std::string Next() {
        RunUntil([&] { return !In("Sync"); }, 1);
        return TheSession().TheState()->ToString();
    }

    std::unique_ptr<TestTown> town_;
    std::string gamePath_;
};

TEST_F(SyncTest, TheFirstCaseThatAppliesDecidesTheWayOut) {
    struct Case {
        const char* name;
        bool online;
        bool reinitialize;
        bool friendTown;
        bool reload;
        const char* next;
        bool friendFlagAfter;
        bool gameFileKept;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"sign in again before the friend town", true,  true,  true,  false, "Session+Authorizing",       true,  true},
        {"the friend town",                      true,  false, true,  false, "Session+VisitGameStarting", false, true},
        {"a reload from disk",                   true,  false, false, true,  "Session+GameStarting",      false, true},
        {"a reload from the network",            true,  false, false, false, "Session+GameStarting",      false, false},
        {"offline the network reload reads disk", false, false, false, false, "Session+GameStarting",     false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.online);
        const std::shared_ptr<Game> game = TheSession().TheGame();
        if (c.friendTown) game->RequestLoadFriendPark(std::string());
        if (c.reload) game->RequestReload();
        // The main loop's own change is what the flags cause; the case's change comes first.
        game->SetPendingReload(false);
        TheSession().reinitializeSession(c.reinitialize);
        EnterSync();
        EXPECT_EQ(platform::FileSystem::FileExists(gamePath_), c.gameFileKept);
        EXPECT_EQ(game->ReloadToFriendPark(), c.friendFlagAfter);
        EXPECT_FALSE(game->RequiresReload());
        EXPECT_FALSE(TheSession().reinitializeSession());
        EXPECT_EQ(Next(), c.next);
        town_.reset();
    }
}

TEST_F(SyncTest, AResyncWaitSignsInOnceOnlineOrReturnsToPlayAfterTwoSeconds) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        Start(online);
        platform::Preferences::SetInt(SoundEffectManager::SOUND_ENABLED, 1);
        TheSession().resyncConnection(true);
        EnterSync();
        if (online) {
            town_->Frame();
            EXPECT_FALSE(TheSession().resyncConnection());
            EXPECT_EQ(Next(), "Session+Authorizing");
        } else {
            // Driven by hand: the play state's offline notice would take over the frames.
            auto& sync = *dynamic_cast<Session::Sync*>(Session::FindState("Sync")->state);
            const double now = platform::Engine::Current()->realtimeSinceStartup();
            sync.mResyncStartTime = static_cast<float>(now - 1.9);
            sync.OnUpdate(TheSession());
            EXPECT_TRUE(TheSession().resyncConnection());
            sync.mResyncStartTime = static_cast<float>(now - 2.1);
            sync.OnUpdate(TheSession());
            EXPECT_FALSE(TheSession().resyncConnection());
            EXPECT_FALSE(TheSession().reinitializeSession());
            EXPECT_TRUE(platform::FileSystem::FileExists(gamePath_));
            ASSERT_TRUE(RunUntil([&] { return !In("Sync"); }, 1));
            EXPECT_STREQ(TheSession().TheState()->ToString(), "Session+Playing");
        }
        // The player's stored choice of sound never changed on the way.
        EXPECT_EQ(platform::Preferences::GetInt(SoundEffectManager::SOUND_ENABLED), 1);
        town_.reset();
    }
}

}  // namespace
}  // namespace town::test
