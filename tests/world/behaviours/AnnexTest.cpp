// Annexes over the demo content: the Oven (annex did 60, built in 60 s) whose hub is named only
// by its definition id, the Bakery (did 20). Taps are relayed to the hub, the hub hears when the
// annex starts and stops crafting, and the controls and loading follow the annex's own table.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/RewardDefinition.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/LogSink.h"
#include "services/sync/KXSettings.h"
#include "session/modes/BaseControlBinding.h"
#include "support/LogCapture.h"
#include "support/ServiceDouble.h"
#include "support/StubFeatures.h"
#include "support/TownScript.h"
#include "world/behaviours/AnnexStateSetup.h"
#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/SimulatedAnnex.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/StateTableRows.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/AnnexEntity.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town::test {
namespace {

using T = Command::TYPE;
// The Oven's blueprint has a hub did but no hub id, so tests that need a hub place a Bakery before
// they tap or craft.
constexpr int32_t kOven = 60;
constexpr int32_t kBakery = 20;

// Generates the annex table twice, for play and for visiting, and compares names and transitions
// with fixed lists. The names are compared in order, so a state that is added, renamed or moved
// fails here, and so does a changed transition count.
TEST(AnnexStateTableTest, FourteenNamesAndTwentySevenTransitionsNoneWhenVisiting) {
    StateActionTablePtr table;
    StateActionMachinePtr machine;
    AnnexStateSetup::Generate(table, machine, false);
    EXPECT_EQ(Names(*table),
              (std::vector<std::string>{"placing", "erecting", "inactive", "activating", "active",
                                        "reflecting", "relaying", "shuntedcrafting",
                                        "shuntedcraftcycling", "craftcollect", "crafted",
                                        "rushingcraft", "task_feed", "task_feed_collecting"}));
    // These compare the action objects themselves: "active" is the annex's own action, while
    // "erecting" is the very one buildings use.
    EXPECT_EQ(table->at("active"), StateActionPtr(Simulated::Annex::Active));
    EXPECT_EQ(table->at("erecting"), StateActionPtr(Simulated::Building::Erecting));
    EXPECT_EQ(machine->States().size(), 14u);
    const auto transitions = Transitions(*table, *machine);
    EXPECT_EQ(transitions.size(), 27u);
    // What sets an annex apart from a building.
    for (const auto& row : std::vector<std::tuple<std::string, T, std::string>>{
             {"placing", T::EMPLOY, "erecting"},
             {"active", T::CLICKED, "relaying"},
             {"shuntedcrafting", T::CLICKED, "relaying"},
             {"relaying", T::COMPLETE, "reflecting"},
             {"craftcollect", T::COMPLETE, "shuntedcrafting"},
             {"crafted", T::CRAFT, "shuntedcraftcycling"}})
        EXPECT_TRUE(transitions.contains(row)) << std::get<0>(row) << " -> " << std::get<2>(row);

    // In a visited town the fourteen states still exist, so an annex can be put in one of them,
    // but no command leads from one to another.
    StateActionTablePtr visit;
    StateActionMachinePtr visitMachine;
    AnnexStateSetup::Generate(visit, visitMachine, true);
    EXPECT_EQ(visit->size(), 14u);
    EXPECT_TRUE(Transitions(*visit, *visitMachine).empty());
}

// Runs each test in a freshly started demo game. Objects are created straight in a named state; a
// test then sends commands, runs a counted number of simulation steps and reads the state back by
// name. Step counts are exact because a command sent to one object may reach a second object only
// a step later.
class AnnexTest : public ::testing::Test {
  protected:
    // The game has to be started first, because the feature double is put into a service slot of
    // that running game. The log capture begins after the start.
    void SetUp() override {
        script_ = TownScript::StartedGame();
        log_ = std::make_unique<LogCapture>();
        KXSettings::ConsoleLoggingEnabled = true;
        features_ = PutDouble<StubFeatures>(TheGame().services.unlocks, TheGame());
    }
    // Puts the Oven blueprint's "time.upgrade" back, since the blueprint is shared through
    // EntityManager and not owned by the test. An empty shippedUpgrade_ means the key was absent,
    // so it is removed rather than set; upgradeChanged_ tells that case from a test that never
    // touched the key.
    void TearDown() override {
        if (!upgradeChanged_) return;
        if (shippedUpgrade_)
            OvenPrint()->Invariable().SetItem("time.upgrade", *shippedUpgrade_);
        else
            OvenPrint()->Invariable().Remove("time.upgrade");
    }

    // An annex is looked up under both type flags together, the same combination OvenEntity uses
    // to create one.
    static std::shared_ptr<Blueprint> OvenPrint() {
        return EntityManager::GetBlueprint(EntityType::ANNEX | EntityType::BUILDING, kOven, true);
    }
    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    // An opened Bakery in "active".
    Simulated& Bakery() {
        const Identity id("bakery");
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, kBakery, &id, true);
        // The state is handed over directly, so the Bakery skips placing, construction and
        // opening.
        return *World().CreateSimulated(entity, EntityManager::BuildingActions->at("active").get(),
                                        platform::Vector2(40, 40));
    }
    // An Oven entity with two crafting slots, listed in the saved game.
    EntityPtr OvenEntity(const char* label) {
        const Identity id(label);
        // The saved entry carries the same label as the entity's id, and is added to the farm's
        // building list before the entity is made.
        DictPtr entry = Dictionary::Create();
        entry->Set("label", label);
        entry->Set("did", kOven);
        MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "buildings",
                          ListKind::Any)
            ->Add(entry);
        EntityPtr entity =
            TheGame().entities->Create(EntityType::ANNEX | EntityType::BUILDING, kOven, &id, true);
        // Two slots let a test run crafts in slots 0 and 1 side by side.
        entity->GetDecorator<BuildingEntity>()->SetSlots(2);
        return entity;
    }
    // An opened Oven in that state of the annex table.
    Simulated& Oven(const char* state = "active", const char* label = "oven") {
        return *World().CreateSimulated(OvenEntity(label),
                                        EntityManager::AnnexActions->at(state).get(),
                                        platform::Vector2(120, 40));
    }
    // Sends with no sender, as for a tap from outside the world. The tests follow it with Steps
    // before they look at the result.
    void Send(T type, const Simulated& to) {
        World().Router().Send(std::make_shared<Command>(type, Identity::Null(), to.Id()));
    }
    // Runs exactly that many simulation steps. The clock is not moved here; a test that needs time
    // to pass advances it itself.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Simulate(script_->Town().TheSession());
    }
    static std::string StateOf(const Simulated& simulated, const StateActionTablePtr& table) {
        for (const auto& [name, state] : *table)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    static std::string AnnexState(const Simulated& s) {
        return StateOf(s, EntityManager::AnnexActions);
    }
    static std::string BuildingState(const Simulated& s) {
        return StateOf(s, EntityManager::BuildingActions);
    }
    // This counts annexes that reported a start, not crafts: one Oven with two running crafts
    // counts as 1.
    static int32_t Busy(const Simulated& hub) {
        return hub.GetEntity<BuildingEntity>()->BusyAnnexCount();
    }
    // The tokens of the controls on top of the object's stack; how deep the stack is.
    static std::vector<std::string> Tokens(const Simulated& simulated) {
        // An object without controls gives an empty list. Each control in the set is expected to
        // be a BaseControlBinding, since the token is read through that type.
        std::vector<std::string> tokens;
        if (const ControlSetPtr top = simulated.InteractionState().Controls())
            for (const auto& control : *top)
                tokens.push_back(std::dynamic_pointer_cast<BaseControlBinding>(control)->Token());
        return tokens;
    }
    // Counts by popping until Controls() is null. The popping is done on a copy, so the object
    // keeps its own stack and the count can be taken repeatedly.
    static size_t Depth(Simulated& simulated) {
        InteractionState copy = simulated.InteractionState();
        size_t depth = 0;
        while (copy.Controls()) {
            copy.PopControls();
            ++depth;
        }
        return depth;
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    // Not owned: it points at the double placed in the game's services and is usable only while
    // script_ holds the game.
    StubFeatures* features_ = nullptr;
    bool upgradeChanged_ = false;
    std::optional<Value> shippedUpgrade_;
};

// Follows one tap step by step: the annex enters "relaying", then "reflecting" while the Bakery
// reacts with "requesting_interface", and is back in "active" two steps later.
TEST_F(AnnexTest, AHubKnownOnlyByItsDidGetsTheTaps) {
    Simulated& bakery = Bakery();
    Simulated& oven = Oven();
    // These guard the premise: with a hub id present, the lookup by did would not be what the test
    // exercises.
    ASSERT_FALSE(oven.GetEntity<AnnexEntity>()->HubId());
    ASSERT_EQ(oven.GetEntity<AnnexEntity>()->HubDid(), std::optional<uint32_t>(kBakery));
    // The annex takes a tap as a command and cannot be selected, which is what lets the tap travel
    // on to the hub.
    EXPECT_TRUE(oven.InteractionState().HasClickCommandFunctionality());
    EXPECT_FALSE(oven.InteractionState().IsSelectable());

    Send(T::CLICKED, oven);
    Steps(1);
    EXPECT_EQ(AnnexState(oven), "relaying");
    Steps(1);
    EXPECT_EQ(AnnexState(oven), "reflecting");
    EXPECT_EQ(BuildingState(bakery), "requesting_interface");
    Steps(2);
    EXPECT_EQ(AnnexState(oven), "active");
    EXPECT_FALSE(
        log_->Contains(platform::LogLevel::Info, "Trying to relay to a hub that cannot be found!"));
}

// Walks two crafts from start to collection and checks the hub's busy count at each stage. The
// clock stands still throughout; completion is played by sending the crafted commands by hand,
// with the slot as last argument.
TEST_F(AnnexTest, ACraftOnTheAnnexIsReportedToTheHubUntilItsGoodsAreCollected) {
    Simulated& bakery = Bakery();
    Simulated& oven = Oven();
    CraftingManager& crafts = *TheGame().craftManager;
    const CraftingRecipePtr& bread = crafts.GetRecipeById(1001);
    ASSERT_NE(bread, nullptr);
    const uint64_t now = MVUtils::EpochTime();
    // Two crafts on the annex, as the crafting mode starts them.
    for (int32_t slot : {0, 1}) {
        crafts.AddCraftingInstance(std::make_shared<CraftingInstance>(
            oven.Id(), slot, now + bread->craftTime, bread->identity,
            bread->rewardDefinition->GenerateReward(World(), false)));
    }
    // After two steps the annex is crafting and the hub has counted it. The count is 1 although
    // two crafts run, because the annex reports itself once.
    Send(T::CRAFT, oven);
    Steps(2);
    EXPECT_EQ(AnnexState(oven), "shuntedcrafting");
    EXPECT_EQ(Busy(bakery), 1);
    EXPECT_FALSE(oven.InteractionState().IsSelectable());

    // The first craft done: stop and start again, the second still runs.
    World().Router().Send(CraftedCommand::Create(oven.Id(), oven.Id(), 0));
    // The count passes through a stop and a new start in these steps and must end at 1 again, not
    // at 0 or 2.
    Steps(3);
    EXPECT_EQ(AnnexState(oven), "shuntedcraftcycling");
    EXPECT_EQ(Busy(bakery), 1);
    // A tap collects the finished goods while the other craft runs, without a relay.
    Send(T::CLICKED, oven);
    Steps(1);
    EXPECT_EQ(AnnexState(oven), "craftcollect");
    Steps(3);
    EXPECT_EQ(AnnexState(oven), "shuntedcrafting");
    // The rewards are gone, so the goods were collected. The Bakery still being "active" shows
    // that no tap was relayed, as a relayed one would take it to "requesting_interface".
    EXPECT_EQ(oven.GetEntity<BuildingEntity>()->CraftRewards(), nullptr);
    EXPECT_EQ(BuildingState(bakery), "active");
    EXPECT_EQ(Busy(bakery), 1);

    // The last craft done: "crafted", the hub idle again.
    World().Router().Send(CraftedCommand::Create(oven.Id(), oven.Id(), 1));
    // With no craft left the annex reports only the stop, so the count falls to 0 while the
    // rewards wait for a tap.
    Steps(4);
    EXPECT_EQ(AnnexState(oven), "crafted");
    EXPECT_EQ(Busy(bakery), 0);
    EXPECT_NE(oven.GetEntity<BuildingEntity>()->CraftRewards(), nullptr);
    // A tap in "crafted" collects; nothing reaches the hub.
    Send(T::CLICKED, oven);
    Steps(1);
    EXPECT_EQ(AnnexState(oven), "active");
    EXPECT_EQ(oven.GetEntity<BuildingEntity>()->CraftRewards(), nullptr);
    Steps(2);
    EXPECT_EQ(BuildingState(bakery), "active");
    EXPECT_EQ(Busy(bakery), 0);
    EXPECT_FALSE(crafts.Crafting(oven.Id()));
}

// No Bakery is placed, so the lookup by did finds nothing. The annex must still pass through the
// same states as with a hub and not stay in "relaying".
TEST_F(AnnexTest, WithoutItsHubATapIsLoggedAndTheAnnexStillReflects) {
    Simulated& oven = Oven();
    Send(T::CLICKED, oven);
    Steps(1);
    EXPECT_EQ(AnnexState(oven), "relaying");
    EXPECT_TRUE(
        log_->Contains(platform::LogLevel::Info, "Trying to relay to a hub that cannot be found!"));
    Steps(1);
    EXPECT_EQ(AnnexState(oven), "reflecting");
    Steps(2);
    EXPECT_EQ(AnnexState(oven), "active");

    // Crafting without a hub: the start report reaches no one and the router drops it.
    Send(T::CRAFT, oven);
    Steps(2);
    EXPECT_EQ(AnnexState(oven), "shuntedcrafting");
    bool dropped = false;
    // The match checks the start of the line, which names the Oven as sender, and the command type
    // near its end; the receiver in between is left open.
    for (const std::string& line : log_->Texts(platform::LogLevel::Warning))
        dropped = dropped || (line.starts_with("Dropped command(Command(oven,") &&
                              line.find(":HUBCRAFT)") != std::string::npos);
    EXPECT_TRUE(dropped);
}

TEST_F(AnnexTest, RefreshesReplaceTheAnnexsOwnControlsAndRejectNeedsItsFeature) {
    bool rejectFeature = false;
    // The lambda reads rejectFeature by reference, so setting the variable later switches the
    // feature without a new lambda. All other features are answered with false.
    features_->check = [&rejectFeature](std::string_view feature) {
        return feature == "move_reject_lock" && rejectFeature;
    };
    Simulated& oven = Oven();
    EXPECT_EQ(Tokens(oven), (std::vector<std::string>{"Stash", "Sell", "Accept", "Rotate"}));
    // Repeated refreshes must leave one set: each replaces the annex's own set instead of piling
    // up another.
    for (int i = 0; i < 3; ++i) World().UpdateControls();
    EXPECT_EQ(Depth(oven), 1u);
    rejectFeature = true;
    World().UpdateControls();
    EXPECT_EQ(Depth(oven), 1u);
    EXPECT_EQ(Tokens(oven),
              (std::vector<std::string>{"Stash", "Sell", "Accept", "Rotate", "Reject"}));
    // Another set on top stays: the rebuild goes over it.
    oven.InteractionState().PushControls(std::make_shared<ControlSet>());
    World().UpdateControls();
    // The depth is 3: the old set, the foreign empty one, and the rebuilt set on top. The next
    // refresh finds its own set on top and replaces it, so the depth stays 3.
    EXPECT_EQ(Depth(oven), 3u);
    World().UpdateControls();
    EXPECT_EQ(Depth(oven), 3u);
}

TEST_F(AnnexTest, ASavedAnnexResumesItsConstructionAndNeverLoadsIntoAnUpgrade) {
    Value shipped;
    // The shipped value is kept, and the flag set, before the blueprint is changed, so TearDown
    // can restore it even if the test stops early.
    if (OvenPrint()->Invariable().TryGetValue("time.upgrade", shipped)) shippedUpgrade_ = shipped;
    upgradeChanged_ = true;
    OvenPrint()->Invariable().SetItem("time.upgrade", Value(uint64_t{600}));
    const uint64_t now = MVUtils::EpochTime();
    struct Case {
        const char* name;
        uint64_t activated;
        std::optional<uint64_t> erectionEnd;
        std::optional<uint64_t> upgradeEnd;
        const char* state;
        bool worker;
    };
    // The first annex has never been opened and has 30 seconds of construction left, so it loads
    // into "erecting" with a worker. The second was opened 100 seconds ago and has an upgrade end
    // 300 seconds ahead, yet it loads into "reflecting" without one.
    const Case cases[] = {
        {"never opened", 0, now + 30, std::nullopt, "erecting", true},
        {"opened, upgrade running", now - 100, std::nullopt, now + 300, "reflecting", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string label = "saved" + std::to_string(n++);
        EntityPtr entity = OvenEntity(label.c_str());
        entity->GetDecorator<ActivatableDecorator>()->SetActivated(c.activated);
        entity->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(c.erectionEnd);
        entity->GetDecorator<ErectableDecorator>()->SetUpgradeCompleteTime(c.upgradeEnd);
        // n has already been raised for the label, so the annexes stand apart at y = 120 and y =
        // 200.
        std::shared_ptr<Simulated> oven = Simulated::Building::Load(
            entity, World(), platform::Vector2(200, 40 + 80 * n), false, now);
        oven->FirstAnimate(World());
        EXPECT_EQ(AnnexState(*oven), c.state);
        EXPECT_EQ(Simulated::Building::Employee(*oven).has_value(), c.worker);
        if (!c.worker) continue;
        // The construction ends on time and the annex then opens like any building.
        script_->Town().Clock().Advance(31);
        // 31 seconds are past the 30 that were left, so the construction is over. The annex then
        // waits in "inactive" until a tap opens it.
        Steps(3);
        EXPECT_EQ(AnnexState(*oven), "inactive");
        Send(T::CLICKED, *oven);
        Steps(3);
        EXPECT_EQ(AnnexState(*oven), "active");
    }
}

}  // namespace
}  // namespace town::test
