// The craft records on a test town: made live and replayed from their saved lines they leave the
// same saved game, and each replay and confirmation handles its edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftCollectAction.h"
#include "economy/crafting/CraftCompleteAction.h"
#include "economy/crafting/CraftStartAction.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/LockRecipeAction.h"
#include "economy/rewards/ItemDropManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/RushCraftAction.h"
#include "support/LogCapture.h"
#include "support/SimulatedKeys.h"
#include "support/TestStates.h"
#include "support/TownScript.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityCtor.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {
namespace {

using platform::LogLevel;
using Action = PersistedActionBuffer::PersistedAction;

RewardPtr RewardOf(const std::string& json) {
    return Reward::FromDict(Json::Parse(json).AsDictionary());
}

// A town whose game starts from the fixture (coins 500, the bakery saved, recipe 1001), with the
// bakery in the world and a recording "reflecting" state for buildings.
class CraftRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override { StartGame(); }
    // A fresh town and game over the fixture, recipe 1001 unlocked live, the bakery in its world.
    void StartGame() {
        // Dropping the script first also means that two towns never exist at once.
        script.reset();  // the old town puts the content state back first
        script = std::make_unique<test::TownScript>(
            Json::Parse(R"({"player":"p","files":{"game.json":)"
                        R"("tests/economy/fixtures/craft_game.json"},)"
                        R"("steps":[{"at":0,"do":"game"}]})")
                .AsDictionary());
        script->Run();
        auto table = std::make_shared<StateActionTable>();
        // The table is copied and then swapped in, so the one that was installed before is not
        // edited.
        if (EntityManager::BuildingActions) *table = *EntityManager::BuildingActions;
        (*table)["reflecting"] = std::make_shared<test::WaitingState>("reflecting", &journal);
        EntityManager::BuildingActions = table;
        Game& game = script->TheGame();
        // This live unlock also routes an "unlockable" trigger, which is why that type comes first
        // in the observer's list in the first test.
        game.craftManager->UnlockRecipe(1001, game);
        std::shared_ptr<Blueprint> blueprint = test::KindBlueprints::Building();
        test::AddSimulatedKeys(blueprint->Invariable());
        // The identity equals the label of the building in the saved game, so one record finds
        // both the live bakery and its saved entry.
        EntityPtr entity = EntityCtor(blueprint).Create(Identity("bakery"));
        bakery = game.simulation->CreateSimulated(entity, nullptr, platform::Vector2(0, 0));
    }
    Game& game() { return script->TheGame(); }
    DictPtr Farm() { return game().gameState->Get("farm").AsDictionary(); }
    std::string Saved(const char* key) { return Json::Write(Farm()->Get(key)); }
    uint64_t Now() const { return MVUtils::EpochTime(); }
    BuildingEntity& Building() { return *bakery->GetEntity<BuildingEntity>(); }
    // Reads a record back from its saved line, as the game's replay does.
    static std::shared_ptr<PersistedTriggerableAction> Reread(const Action& action) {
        // Going through JSON text means only what ToDict writes survives; a field it left out
        // would be lost here and show up as a difference after the replay.
        DictPtr line = Json::Parse(Json::Write(Value(action.ToDict()))).AsDictionary();
        // The cast gives null when the line reads back as an action of another kind, which Replay
        // checks before using it.
        return std::dynamic_pointer_cast<PersistedTriggerableAction>(Action::FromDict(line));
    }
    // Apply changes the live game and Confirm the saved one, so a replay needs both. They run on
    // the record read back, not on the one passed in.
    void Replay(const Action& action) {
        auto read = Reread(action);
        ASSERT_NE(read, nullptr);
        read->Apply(game(), Now());
        read->Confirm(game().gameState);
    }

    std::unique_ptr<test::TownScript> script;
    std::shared_ptr<Simulated> bakery;
    test::StateJournal journal;
};

TEST_F(CraftRecordsTest, LiveAndReplayedRecordsLeaveTheSameSavedGame) {
    const RewardPtr reward = RewardOf(R"({"resources":{"101":1,"5":2}})");
    const CostPtr cost = Cost::FromDict(Json::Parse(R"({"3":5})").AsDictionary());
    // Ready in 60 seconds, so the craft is still running when the completion is replayed;
    // completing does not wait for the ready time.
    auto start =
        std::make_shared<CraftStartAction>(Identity("bakery"), reward, 1001, cost, Now() + 60, 0);
    auto complete = std::make_shared<CraftCompleteAction>(Identity("bakery"), reward, 0);
    auto collect = std::make_shared<CraftCollectAction>(Identity("bakery"), reward);
    // Must come before the record is written: the saved line carries the drop identity, and the
    // replay makes its pickup under the same "drop-1".
    collect->AddDropData(*bakery, Identity("drop-1"));
    auto lock = std::make_shared<LockRecipeAction>(1001);
    const std::vector<std::shared_ptr<PersistedTriggerableAction>> records = {start, complete,
                                                                              collect, lock};

    // Live: each caller makes its change, then records.
    game().resourceManager->Apply(cost, game());
    // The same building, slot, recipe and reward as in the start record, so that the live change
    // and the replayed one describe the same craft.
    game().craftManager->AddCraftingInstance(
        std::make_shared<CraftingInstance>(Identity("bakery"), 0, Now() + 60, 1001, reward));
    game().ModifyGameStateSimulated(*bakery, start);
    game().craftManager->RemoveCraftingInstance(Identity("bakery"), 0);
    Building().CraftingComplete(reward);
    game().ModifyGameStateSimulated(*bakery, complete);
    game().ModifyGameStateSimulated(*bakery, collect);
    collect->AddPickup(*game().simulation);
    Building().ClearCraftingRewards();
    game().craftManager->LockRecipe(1001);
    // The lock names a recipe and no building, so it is recorded without a simulated object,
    // unlike the three records before it.
    game().ModifyGameState(lock);
    const std::vector<const char*> keys = {"crafts", "buildings", "recipes", "resources",
                                           "drop_pickups"};
    // Taken now because StartGame below replaces this town and its saved state.
    std::vector<std::string> live;
    for (const char* key : keys) live.push_back(Saved(key));
    // The unlock comes from StartGame and UpdateResource from paying the cost; after them each
    // record gives one trigger, in the order recorded.
    EXPECT_EQ(script->Town().Observer().types,
              (std::vector<std::string>{"unlockable", "UpdateResource", "CraftStartAction",
                                        "CraftCompleteAction", "CraftCollectAction",
                                        "LockRecipeAction"}));

    // Replayed onto the starting state from the saved lines.
    StartGame();
    // Leaves only the state entries made by the replays. Three are expected for four records,
    // since the lock concerns no building.
    journal.clear();
    for (const auto& record : records) Replay(*record);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Saved(keys[i]), live[i]) << keys[i];
    // Equality with the live run would also hold if both runs did nothing, so the end state is
    // checked by itself: the craft is over and recipe 1001 is gone.
    EXPECT_EQ(Saved("crafts"), "[]");
    EXPECT_EQ(Saved("recipes"), "[]");
    ASSERT_EQ(Farm()->Get("drop_pickups").AsList()->Count(), 1u);
    EXPECT_EQ(Farm()->Get("drop_pickups").AsList()->Get(0).AsDictionary()->Get("type").AsString(),
              "CraftPickup");
    // The replays moved the live game as the callers did.
    EXPECT_EQ(journal, (std::vector<std::string>(3, "enter:reflecting")));
    EXPECT_FALSE(game().craftManager->Crafting(Identity("bakery")));
    EXPECT_FALSE(game().craftManager->IsRecipeUnlocked(1001));
    EXPECT_NE(game().simulation->DropManager()->GetPickupTrigger(Identity("drop-1")), nullptr);
    // The new town starts again at 500 coins, so the replayed start is seen to charge its 5 once,
    // leaving 495.
    EXPECT_EQ(game().resourceManager->Query(3), 500 - 5);
}

TEST_F(CraftRecordsTest, AStartTriggerCarriesTheCraftForNotifications) {
    const uint64_t ready = 1577840400;  // 2020-01-01 01:00 UTC
    // A null cost is enough here, since the start is neither applied nor confirmed and only its
    // trigger is built.
    CraftStartAction start(Identity("bakery"), RewardOf(R"({"resources":{"101":1}})"), 1001,
                           nullptr, ready, 0);
    DictPtr data = Dictionary::Create();
    // The trigger takes the building from this entry, so the caller has to set it before
    // CreateTrigger.
    data->Set(PersistedSimulatedAction::SIMULATED, Value::FromObject(bakery));
    TriggerPtr trigger = start.CreateTrigger(data);
    EXPECT_EQ(trigger->Type(), "CraftStartAction");
    const DictPtr& held = trigger->Data();
    EXPECT_EQ(held->Get("recipe_id").AsInt32(), 1001);
    // The ready time is stored as date text, not as the epoch number passed to the constructor.
    EXPECT_EQ(held->Get("notification_time").AsString(),
              MVUtils::EpochToDateTime(ready).ToString());
    EXPECT_EQ(held->Get("notification_label").AsString(), "craft:bakery");
    EXPECT_EQ(held->Get("simulated_id").AsInt32(), 1001);
    EXPECT_EQ(held->Get("simulated_type").AsString(), "building");
    EXPECT_TRUE(held->ContainsKey("simulated_guid"));
}

TEST_F(CraftRecordsTest, AReadyStartSendsCraftedAtOnceAndCompletingCancelsAQueuedOne) {
    CommandRouter& router = game().simulation->Router();
    // Starting the game may already have queued commands, so the checks below use the difference
    // from this count.
    const size_t before = router.QueuedCount();
    // Slot 0 was due 5 seconds ago and slot 1 is due in 600. Both queue a command, as even a due
    // one waits for the next routing.
    Replay(CraftStartAction(Identity("bakery"), RewardOf("{}"), 1001, nullptr, Now() - 5, 0));
    Replay(CraftStartAction(Identity("bakery"), RewardOf("{}"), 1001, nullptr, Now() + 600, 1));
    EXPECT_EQ(router.QueuedCount(), before + 2);
    Replay(CraftCompleteAction(Identity("bakery"), RewardOf("{}"), 1));
    EXPECT_EQ(router.QueuedCount(), before + 1);  // slot 1's CRAFTED went, slot 0's stays
    EXPECT_NE(game().craftManager->GetCraftingInstance(Identity("bakery"), 0), nullptr);
    EXPECT_EQ(game().craftManager->GetCraftingInstance(Identity("bakery"), 1), nullptr);
}

// A rush replayed after the craft was due has it collected at the next routing, not after a
// delay as long as its lateness.
TEST_F(CraftRecordsTest, ARushOfAFinishedCraftSendsCraftedAtOnce) {
    const CostPtr cost = Cost::FromDict(Json::Parse(R"({"2":1})").AsDictionary());
    // The ready time lies 600 seconds back, so now minus ready is positive and ready minus now is
    // not; the command must go out with no delay.
    Replay(RushCraftAction(Identity("bakery"), 0, cost, Now() - 600, RewardOf("{}")));
    // Routes once with no time passing in between, so a command with any delay left would not
    // reach the bakery.
    game().simulation->Router().Route();
    ASSERT_FALSE(bakery->Commands().empty());
    EXPECT_EQ(bakery->Commands().back()->Type(), Command::TYPE::CRAFTED);
}

// A replayed start into a taken slot must not charge twice: neither live nor saved.
TEST_F(CraftRecordsTest, AStartIntoATakenSlotSpendsAndSavesNothing) {
    test::LogCapture log;
    KXSettings::ConsoleLoggingEnabled = true;  // the debug lines too; the town puts it back
    const CostPtr cost = Cost::FromDict(Json::Parse(R"({"3":5})").AsDictionary());
    CraftStartAction first(Identity("bakery"), RewardOf("{}"), 1001, cost, Now() + 60, 0);
    // Takes slot 0 and pays 5 coins. The counts and texts read next are the state that the second
    // start must leave alone.
    Replay(first);
    const size_t queued = game().simulation->Router().QueuedCount();
    const std::string crafts = Saved("crafts");
    const std::string resources = Saved("resources");
    // Same slot but ready 30 seconds later, so an overwritten craft would show in the ready time
    // checked at the end.
    Replay(CraftStartAction(Identity("bakery"), RewardOf("{}"), 1001, cost, Now() + 90, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "we are about to apply a crafting state that does not create a "
                             "valid state"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "invalid action: CraftStartAction"));
    // 495 and not 490: the refused start must be turned down before its cost is spent.
    EXPECT_EQ(game().resourceManager->Query(3), 500 - 5);
    EXPECT_EQ(game().simulation->Router().QueuedCount(), queued);
    EXPECT_EQ(Saved("crafts"), crafts);
    EXPECT_EQ(Saved("resources"), resources);
    EXPECT_EQ(game().craftManager->GetCraftingInstance(Identity("bakery"), 0)->readyTimeUtc,
              first.ReadyTime());
}

TEST_F(CraftRecordsTest, CompletingSumsTheWaitingRewardsUnderTheCurrentKey) {
    struct Case {
        const char* saved;  // the bakery's waiting rewards before
        const char* after;  // its "craft_rewards" resources after 3 of 1003
    };
    // Rewards waiting under either key are added to the new ones and written under
    // "craft_rewards": 2 + 3 = 5, or just 3 when none were waiting.
    const Case cases[] = {
        {R"({"craft_rewards":{"resources":{"1003":2}}})", R"({"1003":5})"},
        {R"({"craft.rewards":{"resources":{"1003":2}}})", R"({"1003":5})"},
        {R"({})", R"({"1003":3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        DictPtr entry = Json::Parse(c.saved).AsDictionary();
        // Confirm looks the building up by this label.
        entry->Set("label", "bakery");
        Farm()->Set("buildings", Value(List::Create(ListKind::Any)));
        // The list holds this same dictionary, so what Confirm changes can be read through entry
        // afterwards.
        Farm()->Get("buildings").AsList()->Add(entry);
        CraftCompleteAction(Identity("bakery"), RewardOf(R"({"resources":{"1003":3}})"), 0)
            .Confirm(game().gameState);
        EXPECT_EQ(Json::Write(entry->Get("craft_rewards").AsDictionary()->Get("resources")),
                  c.after);
    }
}

TEST_F(CraftRecordsTest, CollectingRemovesBothKeysOfWaitingRewards) {
    // The bakery is the first building in the fixture's saved game.
    DictPtr entry = Farm()->Get("buildings").AsList()->Get(0).AsDictionary();
    entry->Set("craft_rewards", Json::Parse(R"({"resources":{"101":2}})"));
    entry->Set("craft.rewards", Json::Parse(R"({"resources":{"101":1}})"));
    CraftCollectAction collect(Identity("bakery"), RewardOf(R"({"resources":{"101":2}})"));
    collect.AddDropData(*bakery, std::nullopt);
    collect.Confirm(game().gameState);
    // Both keys have to go: a completion also reads "craft.rewards", so a reward left there would
    // be added to the next craft and collected again.
    EXPECT_FALSE(entry->ContainsKey("craft_rewards"));
    EXPECT_FALSE(entry->ContainsKey("craft.rewards"));
    // Without a drop identity neither the line nor the saved pickup names one.
    EXPECT_FALSE(collect.ToDict()->ContainsKey("dropID"));
    EXPECT_FALSE(
        Farm()->Get("drop_pickups").AsList()->Get(0).AsDictionary()->ContainsKey("dropID"));
}

TEST_F(CraftRecordsTest, LockingTakesOneOccurrenceAndANegativeDidDoesNothing) {
    // Changes only the saved list; the live manager still has 1001 unlocked once, from StartGame.
    Farm()->Set("recipes", Json::Parse("[1001, 7, 1001]"));
    Replay(LockRecipeAction(1001));
    // Only the first 1001 is taken out, so the order of the rest stays.
    EXPECT_EQ(Saved("recipes"), "[7,1001]");
    // The live set held the recipe once, so the same lock removes it there completely even though
    // the saved list still names it.
    EXPECT_FALSE(game().craftManager->IsRecipeUnlocked(1001));
    game().craftManager->UnlockRecipe(1001, game());
    // Unlocked again first, so the check below can tell a lock that does nothing from one that
    // ran.
    LockRecipeAction(-1).Apply(game(), Now());
    EXPECT_TRUE(game().craftManager->IsRecipeUnlocked(1001));
}

TEST_F(CraftRecordsTest, ContractViolationsNameTheBuilding) {
    // No craft was started in slot 0, so there is nothing to complete and Apply throws.
    EXPECT_THROW(CraftCompleteAction(Identity("bakery"), nullptr, 0).Apply(game(), Now()),
                 KeyNotFoundException);
    // With no saved buildings, the lookup by label fails in Confirm for both records, whatever
    // their reward.
    Farm()->Set("buildings", Json::Parse("[]"));
    for (auto* record : std::initializer_list<PersistedTriggerableAction*>{
             new CraftCompleteAction(Identity("bakery"), nullptr, 0),
             new CraftCollectAction(Identity("bakery"), nullptr)}) {
        // Takes over the raw pointer at the start of each pass, so the record is freed even when
        // Confirm throws.
        std::unique_ptr<PersistedTriggerableAction> owned(record);
        // Caught by hand rather than with EXPECT_THROW because the message is checked as well.
        try {
            owned->Confirm(game().gameState);
            ADD_FAILURE() << owned->Type();
        } catch (const KeyNotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), "No saved building with the label bakery");
        }
    }
}

}  // namespace
}  // namespace town
