// The sign-in state on the start-up road, against the loopback peer and offline: who the player
// is, where the road goes next and in which frame, and what a second pass keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "gamestate/Player.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Screen.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/LoadingFunnel.h"
#include "services/sync/KXAuth.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "support/LogCapture.h"
#include "support/RoadBackend.h"
#include "support/TempFolder.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using Names = std::vector<std::string>;
using Tables = RoadBackend::Tables;

constexpr const char* kDevice = RoadBackend::kDeviceID;

// The peer knows this device's account under the tag.
Tables AccountTagged(const std::string& tag) {
    return Tables{{{tag, "pw-road", "u-road-7", "tok-road-7", kDevice}}, {}, nullptr};
}

// Frames until the road has left "Authorizing" (or the limit); the states entered on the way.
Names RunRoad(TestTown& town, int maxFrames = 200) {
    Names entered = town.TakeEnteredStates();
    for (int i = 0; i < maxFrames; ++i) {
        town.Frame();
        for (const std::string& name : town.TakeEnteredStates()) entered.push_back(name);
        const Session::State* current = town.TheSession().TheState();
        if (current && current != Session::FindState("Authorizing")->state &&
            current != Session::FindState("Movie")->state)
            break;
    }
    return entered;
}

std::string PlayerId(TestTown& town) {
    const std::shared_ptr<Player>& player = town.TheSession().ThePlayer();
    return player ? player->PlayerFolder() : "<none>";
}

struct RoadCase {
    const char* name;
    std::optional<Tables> backend;
    // Laid before the road starts: the player's saved game, the age check.
    const char* savedGameOf;
    bool passedAgeCheck;
    const char* playerId;
    Names entered;
    const char* maskedId;
    bool online;
};

TEST(AuthorizingTest, ThePlayerAndTheRoadOnFollowFromTheBackendAndTheDevice) {
    // clang-format off
    const RoadCase cases[] = {
        // Offline and never signed in: the device plays as itself, locally authorised.
        {"offline first launch", std::nullopt, nullptr, false, kDevice, {"Authorizing", "Movie", "resolve_user"}, "*********0001", false},
        {"signed in, no saved game", AccountTagged("road-tag"), nullptr, false, "road-tag", {"Authorizing", "Movie", "resolve_user"}, "****-tag", true},
        {"signed in with a saved game", AccountTagged("road-tag"), "road-tag", false, "road-tag", {"Authorizing", "resolve_user"}, "****-tag", true},
        {"age check passed, not logged in socially", AccountTagged("road-tag"), "road-tag", true, "road-tag", {"Authorizing", "FacebookLogin"}, "****-tag", true},
        // An empty tag would make the players' root the player's folder.
        {"signed in under an empty tag", AccountTagged(""), nullptr, false, kDevice, {"Authorizing", "Movie", "resolve_user"}, "*********0001", true},
    };
    // clang-format on
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        if (c.savedGameOf)
            data.Write(std::string(c.savedGameOf) + "/game.json",
                       *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                                          "/tests/gamestate/fixtures/game.json"));
        TestTown town(0.1, 1577836800, 1, nullptr, {}, data.Path(), true, c.backend);
        // The device's preferences start empty with the road's backend; the state reads the
        // age check only once the sign-in has ended.
        if (c.passedAgeCheck) platform::Preferences::SetInt("PassedFBAgeCheck", 1);

        EXPECT_EQ(RunRoad(town), c.entered);
        EXPECT_EQ(PlayerId(town), c.playerId);
        EXPECT_EQ(CirrantInternal::IsOffline(), !c.online);
        EXPECT_EQ(town.TheSession().Analytics->IsOffline(), !c.online);
        EXPECT_NE(LogCapture::ConsoleLog().find(
                      std::string("The player is logged in with playerId ") + c.maskedId),
                  std::string::npos);
        if (c.passedAgeCheck) {
            EXPECT_EQ(town.TheSession().NextState, "resolve_user");
        }

        const std::shared_ptr<CirrantPlayer> backendPlayer = Cirrant::Player();
        ASSERT_TRUE(backendPlayer);
        const bool deviceLocal = std::string(c.playerId) == kDevice;
        EXPECT_EQ(backendPlayer->IsLocalAuthorized(), deviceLocal);
        if (deviceLocal) {
            EXPECT_EQ(backendPlayer->UserTag(), kDevice);
            EXPECT_EQ(backendPlayer->UserID(), kDevice);
            EXPECT_EQ(backendPlayer->AuthToken(), "");
            EXPECT_EQ(backendPlayer->LoginType(), CirrantLoginType::Device);
        }
    }
}

TEST(AuthorizingTest, AnOfflineDeviceThatSignedInBeforePlaysAsItsStoredUser) {
    TempFolder data;
    {
        TestTown online(0.1, 1577836800, 1, nullptr, {}, data.Path(), true,
                        AccountTagged("road-tag"));
        RunRoad(online);
        ASSERT_EQ(PlayerId(online), "road-tag");
    }
    TestTown offline(0.1, 1577836800, 1, nullptr, {}, data.Path(), true, std::nullopt);
    EXPECT_EQ(RunRoad(offline), (Names{"Authorizing", "Movie", "resolve_user"}));
    EXPECT_TRUE(CirrantInternal::IsOffline());
    EXPECT_EQ(PlayerId(offline), "road-tag");
    EXPECT_FALSE(Cirrant::Player()->IsLocalAuthorized());
}

TEST(AuthorizingTest, OnEnterHoldsTheScreenAwakeAndShowsTheLoadingScreenUntilItLeaves) {
    Session::InFriendsGame(true);
    platform::Screen::Reset();
    TestTown town(0.1, 1577836800, 1, nullptr, {}, {}, true, AccountTagged("road-tag"));
    Session& session = town.TheSession();
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::Screen::kNeverSleep);
    EXPECT_FALSE(Session::InFriendsGame());
    EXPECT_FALSE(session.gameInitialized);
    // Entering records the funnel step, after the recorder's first.
    const auto& steps = session.Analytics->Funnel().Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0].stepName, "EngineInitialized");
    EXPECT_EQ(steps[1].stepName, "Authorizing");
    const auto screen = session.CheckAsyncRequest("starting_progress").AsObject<KXGUIScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(KXGUI::GetInstance()->ContainsGUIScreen(screen.get()));
    session.ChangeState("resolve_user");
    town.Frame();
    EXPECT_FALSE(KXGUI::GetInstance()->ContainsGUIScreen(screen.get()));
    platform::Screen::Reset();
}

// The frame that makes the player requests nothing; the next one routes, once.
TEST(AuthorizingTest, ThePlayerIsMadeInOneFrameAndTheRoadGoesOnInTheNext) {
    TestTown town(0.1, 1577836800, 1, nullptr, {}, {}, true, AccountTagged("road-tag"));
    Session& session = town.TheSession();
    int frames = 0;
    while (!session.ThePlayer() && frames++ < 200) town.Frame();
    ASSERT_TRUE(session.ThePlayer());
    EXPECT_EQ(session.TheState(), Session::FindState("Authorizing")->state);
    EXPECT_TRUE(session.QueuedStateChanges().empty());
    town.Frame();
    const auto queued = session.QueuedStateChanges();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].state, "Movie");
}

struct SecondPassCase {
    const char* name;
    std::optional<Tables> backend;
    // How often the peer was asked for the login-id migration after the second pass: signed in
    // and online, the lookup starts again at once.
    int migrationChecks;
};

TEST(AuthorizingTest, ASecondPassKeepsThePlayerAndRestartsTheBackendAsFarAsNeeded) {
    const SecondPassCase cases[] = {
        {"signed in and online", AccountTagged("road-tag"), 2},
        {"offline", std::nullopt, 0},
    };
    for (const SecondPassCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestTown town(0.1, 1577836800, 1, nullptr, {}, {}, true, c.backend);
        Session& session = town.TheSession();
        // The first pass runs the road to its loading state.
        for (int i = 0; i < 200 && session.TheState() != Session::FindState("GameStarting")->state;
             ++i)
            town.Frame();
        town.TakeEnteredStates();
        const std::shared_ptr<Player> first = session.ThePlayer();
        ASSERT_TRUE(first);
        ASSERT_TRUE(Cirrant::IsInitialized());

        // The loading state refuses changes from elsewhere; its reload opens them first.
        session.canChangeState = true;
        session.ChangeState("Authorizing");
        EXPECT_EQ(RunRoad(town), (Names{"Authorizing", "Movie", "resolve_user"}));
        EXPECT_EQ(session.ThePlayer(), first);
        if (peer::ActionPeer* peer = town.BackendPeer()) {
            int checks = 0;
            for (const std::string& name : peer->Names()) checks += name == "customQuery2";
            EXPECT_EQ(checks, c.migrationChecks);
            EXPECT_FALSE(CirrantInternal::IsOffline());
        } else {
            // The offline flag was cleared for a new probe, which failed again.
            EXPECT_TRUE(CirrantInternal::IsOffline());
        }
    }
}

}  // namespace
}  // namespace town::test
