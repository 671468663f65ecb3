// Feature locks from feature files, their unlocking, unlock actions and saving, and the
// building unlocks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConstantCondition.h"
#include "services/store/Config.h"
#include "support/ContentFolders.h"
#include "support/PlainSteps.h"
#include "support/ProductionBuild.h"
#include "support/ScopedService.h"

namespace town {
namespace {

using platform::LogLevel;

// Writes small feature files, points Config::FEATURE_DATA_PATH at them and checks which features a
// FeatureManager locks and how they open again. The path list has to be set before the manager is
// constructed, since the locks are in place right after construction. From there the tests follow
// three separate routes: unlocking in the manager, running a lock's action in a Game, and writing
// feature names into a saved game state. A last test covers the building unlocks, which need no
// files.
class FeatureManagerTest : public test::ContentFoldersTest {
  protected:
    // Writes the files as shipped "Features" files and lists them, in order.
    void FeatureFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<std::string> paths;
        for (const auto& [name, text] : files) {
            Shipped("Features/" + name, text);
            // The paths keep the order of the pairs. The tests that write names to a game state
            // rely on it, as they expect the names in file order.
            paths.push_back(ShippedPath("Features/" + name));
        }
        // Assigns a whole new list, so paths from an earlier call don't pile up.
        Config::FEATURE_DATA_PATH = paths;
    }
    // The smallest file that locks a feature. The name goes into the JSON unescaped, so it must
    // not contain quotes or backslashes.
    static std::string Lock(const std::string& feature) {
        return R"({"type": "unlock", "feature": ")" + feature + R"("})";
    }
};

TEST_F(FeatureManagerTest, WithoutFeatureFilesEveryFeatureIsOn) {
    // A manifest without "Features" leaves the list null; an empty list is the same.
    for (bool emptyList : {false, true}) {
        // The null case has to run first: once this assignment has given the list a value, nothing
        // in the loop makes it null again.
        if (emptyList) Config::FEATURE_DATA_PATH = std::vector<std::string>{};
        FeatureManager features;
        EXPECT_TRUE(features.FeatureLocks().empty());
        EXPECT_TRUE(features.CheckFeature("debris_clearing"));
        EXPECT_TRUE(features.CheckFeature("purchase_expansions"));
    }
}

TEST_F(FeatureManagerTest, OnlyUnlockEntriesLock) {
    FeatureFiles({{"debris.json", Lock("debris_clearing")},
                  {"other.json", R"({"type": "tutorial", "feature": "resident_wishes"})"},
                  {"number.json", R"({"type": 3, "feature": "recipe_drops"})"},
                  {"wishes.json", R"({"type": "unlock", "feature": "resident_wishes",
                                     "unlock_action": {"type": "pointer", "target": "hud"}})"}});
    FeatureManager features;
    // Four files give two locks: an entry with another type, or with a type that isn't a string,
    // is passed over without stopping the load.
    ASSERT_EQ(features.FeatureLocks().size(), 2u);
    EXPECT_EQ(features.FeatureLocks().begin()->first, "debris_clearing");
    EXPECT_FALSE(features.CheckFeature("debris_clearing"));
    // This feature is named in two files. The tutorial entry doesn't lock it; the unlock entry
    // does.
    EXPECT_FALSE(features.CheckFeature("resident_wishes"));
    EXPECT_TRUE(features.CheckFeature("recipe_drops"));
    // A lock without an "unlock_action" holds null, which ActivateFeatureActions later has to cope
    // with.
    EXPECT_EQ(features.FeatureLocks().at("debris_clearing")->UnlockActionData(), nullptr);
    const DictPtr& action = features.FeatureLocks().at("resident_wishes")->UnlockActionData();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(Json::Write(Value(action)), R"({"type":"pointer","target":"hud"})");
}

TEST_F(FeatureManagerTest, UnreadableFilesAreLoggedAndSkipped) {
    FeatureFiles({{"broken.json", "{not json"},
                  {"list.json", R"([{"type": "unlock", "feature": "a"}])"},
                  {"nameless.json", R"({"type": "unlock"})"},
                  {"good.json", Lock("stash_soft")}});
    // Adds a path for which no file was written. FeatureFiles must have run before, as it gives
    // the list a value to insert into. The good file stays last, so its lock proves that the four
    // failures before it didn't end the load.
    Config::FEATURE_DATA_PATH->insert(Config::FEATURE_DATA_PATH->begin(),
                                      ShippedPath("Features/missing.json"));
    FeatureManager features;
    ASSERT_EQ(features.FeatureLocks().size(), 1u);
    EXPECT_FALSE(features.CheckFeature("stash_soft"));
    const auto errors = log_.Texts(LogLevel::Error);
    // Four different failures share one message: a file that isn't there, text that isn't JSON, a
    // list at the top level (even with a valid entry inside), and an unlock entry without a
    // feature name.
    for (const char* file : {"missing.json", "broken.json", "list.json", "nameless.json"}) {
        bool logged = false;
        for (const std::string& line : errors) {
            // Compares just the start of the line and the file name, which leaves the folder and
            // the reason in the message free to vary.
            if (line.starts_with("Failed to read feature file: ") &&
                line.find(file) != std::string::npos)
                logged = true;
        }
        EXPECT_TRUE(logged) << file;
    }
}

TEST_F(FeatureManagerTest, UnlockingChangesOnlyLockedFeatures) {
    FeatureFiles({{"debris.json", Lock("debris_clearing")}});
    FeatureManager features;
    features.UnlockFeature("resident_wishes");  // no lock: nothing to record
    EXPECT_TRUE(features.ActiveFeatures().empty());
    EXPECT_TRUE(features.CheckFeature("resident_wishes"));

    EXPECT_FALSE(features.CheckFeature("debris_clearing"));
    features.UnlockFeature("debris_clearing");
    // The second call must not record the name again: ActiveFeatures still has one entry below.
    features.UnlockFeature("debris_clearing");
    EXPECT_TRUE(features.CheckFeature("debris_clearing"));
    EXPECT_EQ(features.ActiveFeatures().size(), 1u);
}

TEST_F(FeatureManagerTest, OnlyActivatingRunsAnUnlockActionAndOnlyALocksOwn) {
    FeatureFiles({{"guided.json", R"({"type": "unlock", "feature": "debris_clearing",
                                     "unlock_action": {"type": "pointer", "target": "hud"}})"},
                  {"unknown.json", R"({"type": "unlock", "feature": "stash_soft",
                                      "unlock_action": {"type": "no_such_step"}})"},
                  {"plain.json", Lock("resident_wishes")}});
    // The factory knows no kind of step yet: the test makes "pointer" steps itself and leaves
    // every other type to the factory.
    const test::ScopedService<GuidanceStepService> pointerSteps(
        std::make_unique<test::PlainSteps>(test::PlainSteps::Of::UnlockActions, "pointer"));
    // Three of the cases request nothing, for different reasons: an unknown step type, a lock
    // without an action, and no lock at all. The warned flag tells the first from the other two.
    struct Case {
        const char* feature;
        const char* requestedType;  // none: nothing requested
        bool warned;
    };
    const Case cases[] = {
        {"debris_clearing", "pointer", false},
        {"stash_soft", nullptr, true},
        {"resident_wishes", nullptr, false},
        {"recipe_drops", nullptr, false},  // no lock
    };
    FeatureManager features;
    Game game;
    // The requested actions end up in this manager, where the test reads them back.
    game.sessionActionManager = std::make_shared<SessionActionManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        // One manager, game and log serve the whole table, so actions and log lines are cleared
        // first; otherwise a case would see what an earlier one left behind.
        game.sessionActionManager->ClearActions();
        log_.ClearLines();
        // Unlocking, even twice, runs nothing by itself.
        features.UnlockFeature(c.feature);
        features.UnlockFeature(c.feature);
        EXPECT_TRUE(game.sessionActionManager->AllActions().empty());
        // Activating is a separate step from unlocking, and the feature is already unlocked when
        // it happens.
        features.ActivateFeatureActions(game, c.feature);
        const auto trackers = game.sessionActionManager->AllActions();
        // Has to be an ASSERT: with an empty list, front() below would be undefined behaviour.
        ASSERT_EQ(trackers.size(), c.requestedType ? 1u : 0u);
        if (c.requestedType) {
            auto& tracker = *trackers.front();
            EXPECT_EQ(tracker.Definition()->Type(), c.requestedType);
            EXPECT_EQ(tracker.Status(), SessionActionTracker::StatusCode::REQUESTED);
            EXPECT_EQ(tracker.Tag(), std::nullopt);
            // It starts at once.
            auto start =
                std::dynamic_pointer_cast<const ConstantCondition>(tracker.StartConditions());
            // The cast gives null if the start condition is of another type, so this check guards
            // the Value() call.
            ASSERT_NE(start, nullptr);
            EXPECT_TRUE(start->Value());
        }
        // Comparing with the flag checks both directions: the warning must appear for stash_soft
        // and must be absent in the other cases.
        EXPECT_EQ(log_.Contains(LogLevel::Warning,
                                "Feature stash_soft: the unlock action's step \"no_such_step\" "
                                "is of no known kind"),
                  c.warned);
    }
}

TEST_F(FeatureManagerTest, UnlockAllUnlocksEveryLock) {
    FeatureFiles({{"a.json", Lock("inventory_soft")}, {"b.json", Lock("stash_soft")}});
    FeatureManager features;
    features.UnlockAllFeatures();
    EXPECT_TRUE(features.CheckFeature("inventory_soft"));
    EXPECT_TRUE(features.CheckFeature("stash_soft"));
    // The count shows that the unlocks were recorded as active, one per lock.
    EXPECT_EQ(features.ActiveFeatures().size(), 2u);
}

// The debug menu's unlock-everything changes nothing in a production build.
TEST_F(FeatureManagerTest, UnlockAllIsRefusedInProduction) {
    FeatureFiles({{"a.json", Lock("inventory_soft")}});
    FeatureManager features;
    DictPtr gameState = Json::Parse(R"({"farm":{}})").AsDictionary();
    // Created after the locks were loaded and alive to the end of the test, so both unlock calls
    // run under it.
    test::ProductionBuild production;
    features.UnlockAllFeatures();
    features.UnlockAllFeaturesToGamestate(gameState);
    EXPECT_FALSE(features.CheckFeature("inventory_soft"));
    // The farm stays as it was: not even an empty "features" list is added.
    EXPECT_EQ(Json::Write(Value(gameState)), R"({"farm":{}})");
}

TEST_F(FeatureManagerTest, UnlockAllToGamestateAppendsEachMissingNameOnce) {
    FeatureFiles({{"a.json", Lock("inventory_soft")},
                  {"b.json", Lock("stash_soft")},
                  {"c.json", Lock("debris_clearing")}});
    FeatureManager features;
    struct Case {
        const char* gameState;
        const char* features;
    };
    // Names already saved come first in their own order, then the missing locks in file order. In
    // the last case stash_soft is present and skipped, "gone" has no lock but is kept, and
    // inventory_soft and debris_clearing are appended. The first case has no farm, so one is
    // created.
    const Case cases[] = {
        {R"({})", R"(["inventory_soft","stash_soft","debris_clearing"])"},
        {R"({"farm": {"expansions": [1]}})",
         R"(["inventory_soft","stash_soft","debris_clearing"])"},
        {R"({"farm": {"features": ["stash_soft", "gone"]}})",
         R"(["stash_soft","gone","inventory_soft","debris_clearing"])"},
    };
    for (const Case& c : cases) {
        DictPtr gameState = Json::Parse(c.gameState).AsDictionary();
        features.UnlockAllFeaturesToGamestate(gameState);
        features.UnlockAllFeaturesToGamestate(gameState);  // a second time adds nothing
        // Looked up after the calls, because in the first case the farm doesn't exist before them.
        const Value* farm = gameState->Find("farm");
        ASSERT_NE(farm, nullptr) << c.gameState;
        EXPECT_EQ(Json::Write(*farm->AsDictionary()->Find("features")), c.features) << c.gameState;
    }
    // The manager itself is not changed.
    EXPECT_FALSE(features.CheckFeature("stash_soft"));
}

TEST_F(FeatureManagerTest, UnlockAllToGamestateKeepsATypedList) {
    FeatureFiles({{"a.json", Lock("inventory_soft")}});
    FeatureManager features;
    DictPtr gameState = Json::Parse(R"({"farm": {}})").AsDictionary();
    // A list of string kind, unlike the lists that come from parsed JSON in the test above.
    ListPtr saved = List::Create(ListKind::String);
    saved->Add(Value(std::string("stash_soft")));
    gameState->Find("farm")->AsDictionary()->Set("features", Value(saved));
    features.UnlockAllFeaturesToGamestate(gameState);
    // Reads through the saved pointer and not through the game state, which shows that the name
    // was appended to the stored list itself and not to a copy.
    EXPECT_EQ(Json::Write(Value(saved)), R"(["stash_soft","inventory_soft"])");

    gameState->Find("farm")->AsDictionary()->Set("features", Value(7));
    // A "features" value that isn't a list raises an exception; it isn't quietly replaced by a new
    // list.
    EXPECT_THROW(features.UnlockAllFeaturesToGamestate(gameState), InvalidCastException);
}

TEST(BuildingUnlockManagerTest, KeepsEachDidOnceInUnlockOrder) {
    BuildingUnlockManager unlocks;
    EXPECT_FALSE(unlocks.CheckBuildingUnlock(10));
    unlocks.UnlockBuilding(20);
    unlocks.UnlockBuilding(10);
    // Unlocking 20 again neither adds it a second time nor moves it behind 10, so the order stays
    // 20, 10.
    unlocks.UnlockBuilding(20);
    EXPECT_TRUE(unlocks.CheckBuildingUnlock(10));
    EXPECT_TRUE(unlocks.CheckBuildingUnlock(20));
    EXPECT_FALSE(unlocks.CheckBuildingUnlock(30));
    EXPECT_EQ(unlocks.UnlockedBuildings(), (std::vector<int32_t>{20, 10}));
}

}  // namespace
}  // namespace town
