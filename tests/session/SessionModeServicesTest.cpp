// Premium purchases and the inventory's soft lock as the session runs them for the game modes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/features/FeatureManager.h"
#include "gamestate/Game.h"
#include "gamestate/actions/FeatureUnlocksAction.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "platform/services/LogSink.h"
#include "platform/services/Preferences.h"
#include "services/store/Config.h"
#include "services/store/RmtStore.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "support/ContentFolders.h"
#include "support/LogCapture.h"
#include "support/PlainSteps.h"
#include "support/ScopedService.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using platform::LogLevel;

// The session's own log lines reach the captured log.
class SessionModeServicesTest : public ContentFoldersTest {
  protected:
    void SetUp() override {
        ContentFoldersTest::SetUp();
        // The logging flag is static and shared by every test in the process, so the value found
        // here is kept for TearDown to put back.
        consoleLogging_ = KXSettings::ConsoleLoggingEnabled;
        KXSettings::ConsoleLoggingEnabled = true;
    }
    void TearDown() override {
        // The row with an enabled store leaves this static flag raised. It is lowered here so that
        // a later test does not begin with a purchase that seems to be running.
        RmtStore::IsPurchasing = false;
        KXSettings::ConsoleLoggingEnabled = consoleLogging_;
        ContentFoldersTest::TearDown();
    }

  private:
    bool consoleLogging_ = false;
};

// Each row adds one more precondition: a game, then a store, then an enabled store. Only the last
// row may start the purchase; the three before it must end in the same refusal.
TEST_F(SessionModeServicesTest, APremiumPurchaseStartsOnlyWithTheStoreEnabled) {
    const std::string refused =
        "Not purchasing premium item; the current application does not support premium "
        "purchases.";
    struct Case {
        const char* name;
        bool game;
        bool store;
        bool enabled;
    };
    const Case cases[] = {
        {"no game", false, false, false},
        {"no store", true, false, false},
        {"store disabled", true, true, false},
        {"store enabled", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The flag does not belong to the session, so a new Session alone would not clear it.
        // Without this line a row could pass or fail on what the row before it left.
        RmtStore::IsPurchasing = false;
        Session session;
        if (c.game) session.SetTheGame(std::make_shared<Game>());
        // This reads the game through TheGame(), so a row that asks for a store must ask for a
        // game too.
        if (c.store) session.TheGame()->store = std::make_shared<RmtStore>(c.enabled);
        session.PurchasePremiumProduct("com.example.jelly_10");
        const std::vector<Session::StateChangeRequest> queued = session.QueuedStateChanges();
        EXPECT_EQ(log.Contains(LogLevel::Info, refused), !c.enabled);
        EXPECT_EQ(RmtStore::IsPurchasing.load(), c.enabled);
        // A refusal has to leave no trace: no state change queued, no bundle name in the
        // properties and, where there is a store, no product id on it.
        if (!c.enabled) {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(session.properties->iapBundleName, "");
            if (c.store) {
                EXPECT_EQ(session.TheGame()->store->txProductId, std::nullopt);
            }
            // The checks below read the store through the game, and the first two rows have no
            // store, so refused rows must stop here.
            continue;
        }
        EXPECT_EQ(session.TheGame()->store->txProductId, "com.example.jelly_10");
        EXPECT_EQ(session.properties->iapBundleName, "com.example.jelly_10");
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].state, "InAppPurchasing");
        EXPECT_TRUE(queued[0].changeContext);
    }
}

// The chain runs from the feature file through the feature manager to the session action and the
// recorded game action. The type "pointer" in the JSON and in the step service has to match.
TEST_F(SessionModeServicesTest, TheInventorySoftLockUnlocksRunsItsActionAndRecordsItOnce) {
    Shipped("Features/inventory.json", R"({"type": "unlock", "feature": "inventory_soft",
                                           "unlock_action": {"type": "pointer"}})");
    Config::FEATURE_DATA_PATH = std::vector<std::string>{ShippedPath("Features/inventory.json")};
    // Declared before the session, so it is destroyed after it, and the step service stays in
    // place for the session's whole life.
    const ScopedService<GuidanceStepService> pointerSteps(
        std::make_unique<PlainSteps>(PlainSteps::Of::UnlockActions, "pointer"));
    Session session;
    session.SetTheGame(std::make_shared<Game>());
    Game& game = *session.TheGame();
    game.featureManager = std::make_shared<FeatureManager>();
    game.sessionActionManager = std::make_shared<SessionActionManager>();
    game.simulation = std::make_shared<Simulation>();
    std::vector<std::vector<std::string>> recorded;
    game.simulation->ModifyGameState =
        [&](const std::shared_ptr<PersistedTriggerableAction>& action) {
            // The cast gives null for any other kind of action. The ASSERT then leaves only this
            // lambda, not the test, so nothing is recorded and the comparison below fails as well.
            auto unlocks = std::dynamic_pointer_cast<FeatureUnlocksAction>(action);
            ASSERT_NE(unlocks, nullptr);
            recorded.push_back(unlocks->Features());
        };

    session.CheckInventorySoftLock();
    EXPECT_TRUE(game.featureManager->CheckFeature("inventory_soft"));
    EXPECT_EQ(recorded, (std::vector<std::vector<std::string>>{{"inventory_soft"}}));
    ASSERT_EQ(game.sessionActionManager->AllActions().size(), 1u);
    EXPECT_EQ(game.sessionActionManager->AllActions().front()->Definition()->Type(), "pointer");

    // Opened again: the feature is on, nothing more runs or is recorded.
    session.CheckInventorySoftLock();
    EXPECT_EQ(recorded.size(), 1u);
    EXPECT_EQ(game.sessionActionManager->AllActions().size(), 1u);
}

TEST_F(SessionModeServicesTest, TheAgeCheckCountsAsPassedOnlyForAnIntegerAboveZero) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool passed;
    };
    // The rows tell a missing key, a zero and a one apart. The last stores the text "1" rather
    // than an integer, and that must not count as passed.
    const Case cases[] = {
        {"never asked", [] {}, false},
        {"failed", [] { platform::Preferences::SetInt("PassedFBAgeCheck", 0); }, false},
        {"passed", [] { platform::Preferences::SetInt("PassedFBAgeCheck", 1); }, true},
        {"a text", [] { platform::Preferences::SetString("PassedFBAgeCheck", "1"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the row before stored, so that "never asked" really runs without the key and
        // no row sees a value of another type.
        platform::Preferences::DeleteKey("PassedFBAgeCheck");
        c.store();
        EXPECT_EQ(Session::IsAgeAppropriate(), c.passed);
    }
    // The last row leaves a text under the key, which would otherwise stay in the preferences
    // after this test.
    platform::Preferences::DeleteKey("PassedFBAgeCheck");
}

}  // namespace
}  // namespace town::test
