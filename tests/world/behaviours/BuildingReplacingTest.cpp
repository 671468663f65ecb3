// A building taken out of the inventory: "replacing" while it is positioned, "reactiving" for
// the step that brings its residents back and records "m", then "active". Over the demo House
// (did 10, resident 201, rent every 1800 s) and Cottage (did 30, rent, no resident).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/KXInventoryItem.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/MoveAction.h"
#include "session/modes/BaseControlBinding.h"
#include "session/modes/SellControl.h"
#include "support/ServiceDouble.h"
#include "support/StubTasks.h"
#include "support/TownScript.h"
#include "world/behaviours/BuildingReplacingStates.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using Building = Simulated::Building;

// Each test gets its own fixture, so moves_ starts empty and the town is new. The usual path
// through the helpers is Stored, Steps(1), Accept, Steps(1), after which the building's "m" record
// is in moves_.
class BuildingReplacingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = TownScript::StartedGame();
        tasks_ = PutDouble<StubTasks>(TheGame().services.tasks, TheGame());
        // Every record the world makes passes through here first.
        Simulation::ModifyGameStateSimulatedFunction modify = World().ModifyGameStateSimulated;
        // The earlier handler is captured by value and called last, so the world's records still
        // take their usual course; the wrapper just looks at them on the way.
        World().ModifyGameStateSimulated =
            [this, modify](Simulated& simulated,
                           const std::shared_ptr<PersistedSimulatedAction>& record) {
                // The cast gives null for other kinds of record, so moves_.size() counts moves
                // alone and stays unaffected by whatever else the world records.
                if (auto move = std::dynamic_pointer_cast<MoveAction>(record))
                    moves_.push_back(move);
                modify(simulated, record);
            };
    }
    // The blueprint edited by a test is looked up through EntityManager rather than owned by the
    // fixture, so the shipped list is put back here. This runs even when a failed ASSERT has ended
    // the test body early.
    void TearDown() override {
        if (shippedResidents_)
            EntityManager::GetBlueprint(EntityType::BUILDING, 10, true)
                ->Invariable()
                .SetItem("residents", *shippedResidents_);
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    // A stored building of that did (opened at 1000), saved without a position as the
    // inventory keeps it, now in "replacing".
    Simulated& Stored(int32_t did, const char* label) {
        // One label serves as the entity's identity and as the "label" of its saved entry, so the
        // two describe the same building. Two buildings in one test therefore need different
        // labels.
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, did, &id, true);
        entity->GetDecorator<ActivatableDecorator>()->SetActivated(1000);
        DictPtr entry = Dictionary::Create();
        entry->Set("label", label);
        entry->Set("did", did);
        entry->Set("x", Value());
        entry->Set("y", Value());
        MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "buildings",
                          ListKind::Any)
            ->Add(entry);
        // The state is taken by name from the shared table and the building starts directly in it,
        // with no earlier states run. The 80 given here is the "x" that the move record is later
        // checked for.
        return *World().CreateSimulated(entity,
                                        EntityManager::BuildingActions->at("replacing").get(),
                                        platform::Vector2(80, 40));
    }
    // A resident of that did brought in for the building and stored again, as the inventory
    // does: out of the world, keeping the hunger time it had left.
    Identity StoredResident(Simulated& building, int32_t did, uint64_t hungerLeft) {
        // With no identity passed in, the resident comes as a new one. Its id is copied before
        // RemoveSimulated, and the pointer is not used after that.
        Simulated* resident = Building::TryAddResident(World(), building, did, std::nullopt);
        EXPECT_NE(resident, nullptr);
        const Identity id = resident->Id();
        // HungryAt normally compares with the clock, but for a stored resident it holds the
        // seconds left. A value of 100 here has to become now + 100 once the resident is back.
        resident->GetEntity<ResidentEntity>()->SetHungryAt(hungerLeft);
        World().RemoveSimulated(*resident);
        return id;
    }
    // The placement accepted: the placement mode's COMPLETE.
    void Accept(Simulated& building) {
        // The command is only sent here; the tests run a step afterwards before they look at the
        // new state.
        World().Router().Send(CompleteCommand::Create(Identity::Null(), building.Id()));
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Simulate(script_->Town().TheSession());
    }
    static std::string StateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    DictPtr Unit(const Identity& id) {
        return ResidentEntity::GetUnitGameState(TheGame().gameState, id);
    }

    std::unique_ptr<TownScript> script_;
    StubTasks* tasks_ = nullptr;
    std::vector<std::shared_ptr<MoveAction>> moves_;
    // Empty unless a test has replaced the House's "residents"; TearDown uses that to decide
    // whether there is anything to restore.
    std::optional<Value> shippedResidents_;
};

TEST_F(BuildingReplacingTest, StoredResidentsComeBackAsThemselvesWithTheirHungerTimeLeft) {
    Simulated& house = Stored(10, "h1");
    const Identity u1 = StoredResident(house, 201, 100);
    const Identity u2 = StoredResident(house, 202, 250);
    // Each pair is a resident's did and the identity it had before storing. Different dids and
    // different times left (100 and 250) make a mix-up between the two visible.
    auto associated = std::make_shared<KXInventoryItem::AssociatedEntities>(
        KXInventoryItem::AssociatedEntities{{201, u1}, {202, u2}});
    house.Variable().SetItem(Building::ReactivatingState::ASSOCIATED_ENTITIES,
                             Value::FromObject(associated));
    // A step without the acceptance must leave the building where it is and record no move, even
    // though its stored residents are already attached.
    Steps(1);
    EXPECT_EQ(StateOf(house), "replacing");
    EXPECT_TRUE(moves_.empty());

    // Base for all the times expected below: 100 left becomes now + 100, 250 left becomes now +
    // 250, and the rent is due at now + 1800.
    const uint64_t now = MVUtils::EpochTime();
    Accept(house);
    Steps(1);
    EXPECT_EQ(StateOf(house), "reactiving");
    for (const auto& [id, left] : {std::pair{u1, 100u}, std::pair{u2, 250u}}) {
        SCOPED_TRACE(id.Describe());
        Simulated* resident = World().FindSimulated(id);
        ASSERT_NE(resident, nullptr);
        EXPECT_EQ(resident->GetEntity<ResidentEntity>()->Residence(), house.Id());
        EXPECT_EQ(resident->GetEntity<ResidentEntity>()->HungryAt(), now + left);
        ASSERT_NE(Unit(id), nullptr);
        // The saved unit must agree with the live entity. A missing key would load as 0 and fail
        // the comparison.
        EXPECT_EQ(MVUtils::LoadUlong(Unit(id), "feed_ready_time", 0), now + left);
    }
    ASSERT_EQ(moves_.size(), 1u);
    const DictPtr recorded = moves_[0]->ToDict();
    EXPECT_EQ(recorded->Get("type").AsString(), "m");
    EXPECT_EQ(MVUtils::LoadInt(recorded, "x"), 80);
    const ListPtr residents = recorded->Get("residents").AsList();
    ASSERT_EQ(residents->Count(), 2u);
    // The recorded residents keep the order of the associated entities, u1 before u2.
    EXPECT_EQ(residents->Get(0).AsDictionary()->Get("id").AsString(), u1.Describe());
    EXPECT_EQ(residents->Get(1).AsDictionary()->Get("id").AsString(), u2.Describe());
    // A new rent period; the opening time stays.
    EXPECT_EQ(house.GetEntity<PeriodicProductionDecorator>()->ProductReadyTime(), now + 1800);
    EXPECT_EQ(house.GetEntity<ActivatableDecorator>()->Activated(), 1000u);

    // One further step is enough to leave "reactiving" without another command from the test.
    Steps(1);
    EXPECT_NE(StateOf(house), "reactiving");
}

TEST_F(BuildingReplacingTest, WithoutStoredResidentsTheBuildingsOwnDidsComeAsNewOnes) {
    const std::shared_ptr<Blueprint> print =
        EntityManager::GetBlueprint(EntityType::BUILDING, 10, true);
    // Keep the shipped value before SetItem overwrites it, since TearDown has no other source for
    // it.
    shippedResidents_ = print->Invariable().Item("residents");
    ListPtr dids = List::Create(ListKind::Int32);
    dids->Add(201);
    // The -1 stands beside a real did to show that it brings no resident: the list recorded for
    // the House is "[201]".
    dids->Add(-1);
    print->Invariable().SetItem("residents", dids);
    struct Case {
        const char* name;
        int32_t did;
        const char* label;
        const char* residents;  // the recorded list's dids
    };
    const Case cases[] = {
        {"[201, -1]", 10, "h1", "[201]"},
        {"no dids", 30, "c1", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one world, so the first building's move has to go before the second
        // one's is counted.
        moves_.clear();
        Simulated& building = Stored(c.did, c.label);
        Steps(1);
        Accept(building);
        Steps(1);
        ASSERT_EQ(moves_.size(), 1u);
        const Value residents = moves_[0]->ToDict()->Get("residents");
        // Starts as the text for a value that is no list, which is what the Cottage must record.
        // For the House the loop turns one resident into "[201]"; a comma is added once something
        // follows the bracket.
        std::string dids = "null";
        if (residents.IsList()) {
            dids = "[";
            for (const Value& resident : *residents.AsList())
                dids += (dids.size() > 1 ? "," : "") +
                        std::to_string(MVUtils::LoadInt(resident.AsDictionary(), "did"));
            dids += "]";
        }
        EXPECT_EQ(dids, c.residents);
    }
    // The new resident's identity is not known to the test, so it is found by did. Its residence
    // must be the House "h1", not the Cottage placed after it.
    Simulated* gardener = World().FindSimulated(std::optional<int32_t>(201));
    ASSERT_NE(gardener, nullptr);
    EXPECT_EQ(gardener->GetEntity<ResidentEntity>()->Residence(), Identity("h1"));
}

TEST_F(BuildingReplacingTest, ATaskNamesWhySellingIsRefusedWhileTheCatalogAloneDecides) {
    struct Case {
        const char* name;
        bool buildingTask;
        bool residentTask;
        const char* sellError;
    };
    // The "building task" row also has a task on the resident, and still expects the building's
    // message: the building's own task is named first.
    const Case cases[] = {
        {"idle", false, false, ""},
        {"building task", true, true, "!!CANNOT_SELL_TASK_BUILDING"},
        {"resident task", false, true, "!!CANNOT_SELL_TASK_RESIDENT"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A query with an identity is answered as one about the building, a query without one as
        // one about a resident's did. 201 is the House's resident, so other dids are never
        // reported busy.
        tasks_->hasActiveTasks = [&c](int32_t did, const std::optional<Identity>& id, bool) {
            return id ? c.buildingTask : (did == 201 && c.residentTask);
        };
        // Numbering gives h0, h1 and h2, as the houses stay in the same world. The temporary
        // string lives until the call ends, which is long enough for the pointer passed to Stored.
        Simulated& house = Stored(10, ("h" + std::to_string(n++)).c_str());
        const ControlSetPtr controls = house.InteractionState().Controls();
        ASSERT_NE(controls, nullptr);
        std::vector<std::string> tokens;
        // The strip is read without running a step, so entering "replacing" must already have
        // filled it.
        for (const auto& control : *controls)
            tokens.push_back(std::dynamic_pointer_cast<BaseControlBinding>(control)->Token());
        // No stash control.
        ASSERT_EQ(tokens, (std::vector<std::string>{"Sell", "Accept", "Rotate", "Reject"}));
        const auto sell = std::dynamic_pointer_cast<Session::SellControl>(controls->at(0));
        // Expected to equal the catalog's answer in all three cases: a task fills in sellError but
        // leaves isEnabled alone.
        EXPECT_EQ(sell->isEnabled, World().catalog->CanSell(10));
        EXPECT_EQ(sell->sellError, c.sellError);
        const InteractionState& interaction = house.InteractionState();
        EXPECT_TRUE(interaction.IsEditable() && interaction.IsGrabbable() &&
                    interaction.IsSelectable());
        // The building can be edited, grabbed and selected, yet a click on it carries no command
        // in this state.
        EXPECT_FALSE(interaction.HasClickCommandFunctionality());
    }
}

}  // namespace
}  // namespace town::test
