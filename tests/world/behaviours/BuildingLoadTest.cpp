// Loading saved buildings into their first state, with a new worker for one still under
// construction or upgrade; routing from "reflecting"; bringing residents in and saving them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EntityTypeNamingHelper.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/behaviours/BuildingReflectingState.h"
#include "world/behaviours/BuildingStateSetup.h"
#include "world/behaviours/SimulatedAnnex.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/entities/AnnexEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using platform::Vector2;
using B = Simulated::Building;

// Loads buildings against the fixed clock reading kNow, so a saved time is past, due or ahead by
// an exact number of seconds, whatever the real time is.
class BuildingLoadTest : public BehaviourFixture {
  protected:
    static constexpr int32_t kResident = 201;

    void SetUp() override {
        BehaviourFixture::SetUp();
        // The filter is static and outlives the test, so the old value is kept for TearDown. It is
        // set to 0 because LoadLines needs the Info lines of a load to reach the log.
        savedFilter = MVUtils::LOG_FILTER;
        MVUtils::LOG_FILTER = 0;
        residentPrint = RegisterResident(kResident);
    }
    void TearDown() override {
        MVUtils::LOG_FILTER = savedFilter;
        BehaviourFixture::TearDown();
    }

    // A saved building entity with these variables.
    EntityPtr Saved(const std::string& id, WorldBlueprints::Entries variables,
                    WorldBlueprints::Entries invariables = {}) {
        // Invariables belong to the blueprint and are set before the entity is made from it;
        // variables are written to the entity afterwards, the way saved values would be.
        auto blueprint = BuildingPrint(60);
        for (const auto& [key, value] : invariables) blueprint->Invariable().SetItem(key, value);
        EntityPtr entity = WorldBlueprints::Entity(blueprint, id);
        for (const auto& [key, value] : variables) entity->Variable().SetItem(key, value);
        return entity;
    }
    // Returns the load lines in log order and skips other Info output. The log gathers lines
    // across loads, so clear it first to see those of a single load.
    std::vector<std::string> LoadLines() const {
        std::vector<std::string> lines;
        for (const std::string& text : log_.Texts(platform::LogLevel::Info))
            if (text.starts_with("Loading building(")) lines.push_back(text);
        return lines;
    }
    // World objects besides the buildings the test loaded: the workers.
    size_t Objects() const { return world_->GetSimulateds().size(); }

    int32_t savedFilter = 0;
    std::shared_ptr<Blueprint> residentPrint;
};

// An activatedTime of 0 means never opened and leads to "prime_erecting", even when the build time
// has passed. An opened building is "upgrading" only with both an upgrade period and an end later
// than now; otherwise it starts in "reflecting". A new worker comes with the two working states,
// unless an employee is already stored.
TEST_F(BuildingLoadTest, TheFirstStateAndTheWorkerFollowTheSavedTimes) {
    const Value none;
    // An employee id that no world object has. The stored id alone is enough to keep the load from
    // making another worker.
    const Value storedWorker = Value::FromObject(std::make_shared<Identity>("gone"));
    struct Case {
        const char* name;
        uint64_t activated;
        Value buildComplete;
        Value upgradePeriod;
        Value upgradeComplete;
        Value employee;
        const char* state;
        bool newWorker;
    };
    // The bounds are exact: an upgrade ending at kNow is over, one ending at kNow + 50 still runs.
    // Without a period the same kNow + 50 is ignored and the building goes to "reflecting".
    const Case cases[] = {
        {"never opened, past due", 0, Value(kNow - 100), none, none, none, "prime_erecting", true},
        {"never opened, running", 0, Value(kNow + 50), none, none, none, "prime_erecting", true},
        {"upgrade ends now", kNow - 900, none, Value(uint64_t{300}), Value(kNow), none,
         "reflecting", false},
        {"upgrade time 0", kNow - 900, none, none, Value(kNow + 50), none, "reflecting", false},
        {"upgrade later", kNow - 900, none, Value(uint64_t{300}), Value(kNow + 50), none,
         "upgrading", true},
        {"worker stored, not in the world", 0, Value(kNow + 50), none, none, storedWorker,
         "prime_erecting", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.ClearLines();
        // Buildings and workers of earlier rows stay in the world, so only the growth in objects
        // counts.
        const size_t before = Objects();
        const std::string id = "b" + std::to_string(n++);
        // A row's `none` still sets its key, with a null value, so the load has to treat a null
        // like a time or worker that was never saved.
        EntityPtr entity = Saved(id,
                                 {{"activatedTime", c.activated},
                                  {"buildCompleteTime", c.buildComplete},
                                  {"upgrade_complete_time", c.upgradeComplete},
                                  {"employee", c.employee}},
                                 {{"time.upgrade", c.upgradePeriod}});
        std::shared_ptr<Simulated> building =
            B::Load(entity, *world_, Vector2(100, 100), true, kNow);
        EXPECT_EQ(BuildingState(*building), c.state);
        EXPECT_EQ(LoadLines(),
                  std::vector<std::string>{"Loading building(name=test_7, id=" +
                                           Identity(id).ToString() + ", did=7, state=" + c.state});
        EXPECT_TRUE(building->Flip());
        EXPECT_TRUE(building->Visible());
        EXPECT_TRUE(building->simFlags & Simulated::FIRST_ANIMATE);
        // Two new objects are the building and its worker, one is the building alone.
        EXPECT_EQ(Objects() - before, c.newWorker ? 2u : 1u);
        if (c.newWorker) {
            // The building must hold the new worker's id, and that id must lead to an object in
            // the world.
            Simulated* worker = world_->FindSimulated(*B::Employee(*building));
            ASSERT_NE(worker, nullptr);
            EXPECT_EQ(worker->Position(), building->PointOfInterest());
        }
    }
}

// The load does not finish overdue work itself: the building passes through "erecting" and needs a
// further step to reach "inactive". Though the end lies 100 s back, the time remaining is 0, not
// -100.
TEST_F(BuildingLoadTest, APastDueConstructionEndsAtTheFirstRouting) {
    EntityPtr entity =
        Saved("late", {{"activatedTime", uint64_t{0}}, {"buildCompleteTime", kNow - 100}});
    std::shared_ptr<Simulated> building = B::Load(entity, *world_, Vector2(100, 100), false, kNow);
    Simulated* worker = world_->FindSimulated(*B::Employee(*building));
    ASSERT_NE(worker, nullptr);
    // The worker's COMPLETE, RETURN and ERECT are all due at once; it takes one a step. The
    // building drops the SPAWN of a town without spawners and its EMPLOY first.
    Step(3);
    EXPECT_EQ(BuildingState(*building), "erecting");
    Step();
    EXPECT_EQ(BuildingState(*building), "inactive");
    EXPECT_DOUBLE_EQ(building->GetEntity<ErectableDecorator>()->RaisingTimeRemaining(), 0.0);
    EXPECT_EQ(WorkerState(*worker), "returning");
}

// Order matters when several rules apply: the second row has a bonus source and craft rewards, and
// the source wins. In a visited town nothing is sent, even with a source present.
TEST_F(BuildingLoadTest, ReflectingSendsTheFirstRuleItsMachineTakes) {
    struct Case {
        const char* name;
        bool friendTown;
        bool bonusSource;
        bool craftRewards;
        const char* next;  // nullptr: no command at all
    };
    const Case cases[] = {
        {"plain", false, false, false, "active"},
        {"bonus source first", false, true, true, "task_feed"},
        {"craft rewards", false, false, true, "craftcycling"},
        {"visited town", true, true, false, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The states are static and the previous row may have built them for the other kind of
        // town, so they are built again before this row's building is loaded.
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(c.friendTown);
        // Two sources are offered so that the check on "source_id" can tell the first, 42, from
        // the second.
        tasks->matchBonusSources = [&c](const Identity&) {
            return c.bonusSource ? std::vector<int32_t>{42, 43} : std::vector<int32_t>{};
        };
        EntityPtr entity = Saved("r" + std::to_string(n++), {{"activatedTime", kNow - 10}});
        // The reward is empty on purpose: having one at all is enough for "craftcycling", whatever
        // amounts it holds.
        if (c.craftRewards)
            entity->Variable().SetItem("craft_rewards",
                                       Value::FromObject(std::make_shared<Reward>()));
        std::shared_ptr<Simulated> building =
            B::Load(entity, *world_, Vector2(100, 100), false, kNow);
        ASSERT_EQ(BuildingState(*building), "reflecting");
        // Route is called directly, with no simulation step, so the command can be examined before
        // anything consumes it.
        const CommandPtr command = B::ReflectingState::Route(*world_, *building);
        if (!c.next) {
            EXPECT_EQ(command, nullptr);
            continue;
        }
        ASSERT_NE(command, nullptr);
        if (c.bonusSource) {
            EXPECT_EQ(command->Item("source_id").AsInt32(), 42);
        }
        // The command type alone does not prove where the building goes, so the building's own
        // machine is asked for the target. States are shared objects, which is why comparing
        // pointers is enough.
        Simulated::StateAction* next = nullptr;
        ASSERT_TRUE(building->TheMachine()->Transition(building->Action(), command->Type(), next));
        EXPECT_EQ(next, EntityManager::BuildingActions->at(c.next).get());
    }
}

// A new resident is hungry at once: its hunger time is now and its fullness is 0. It stands at the
// home's point of interest, visible and wandering.
TEST_F(BuildingLoadTest, ResidentsComeInOncePerDidAndNeverWithAWrappedFullness) {
    Simulated& home = Site("home", 60, Vector2(100, 100));
    Simulated* resident = B::TryAddResident(*world_, home, kResident, std::nullopt);
    ASSERT_NE(resident, nullptr);
    auto entity = resident->GetEntity<ResidentEntity>();
    EXPECT_EQ(entity->Residence(), home.Id());
    EXPECT_EQ(entity->HungryAt(), kNow);
    EXPECT_EQ(entity->FullnessLength(), 0u);
    EXPECT_EQ(resident->Position(), home.PointOfInterest());
    EXPECT_TRUE(resident->Visible());
    EXPECT_TRUE(resident->IsSwarmManaged());
    EXPECT_EQ(StateOf(*resident, EntityManager::ResidentActions), "start_wander");
    // The did is in the world now: nothing more is made.
    const size_t objects = world_->GetSimulateds().size();
    EXPECT_EQ(B::TryAddResident(*world_, home, kResident, std::nullopt), nullptr);
    EXPECT_EQ(world_->GetSimulateds().size(), objects);
    // Without a did there is nobody to bring in, and the answer is again null, not a failure.
    EXPECT_EQ(B::TryAddResident(*world_, home, std::nullopt, std::nullopt), nullptr);
    EXPECT_EQ(B::FindResidents(*world_, home), std::vector<Simulated*>{resident});

    // Loading with the caller's clock reading: a hunger time already reached is 0 s of
    // fullness, a later one the seconds until it.
    struct Case {
        uint64_t hungryAt;
        uint64_t fullness;
    };
    // The times are unsigned, so subtracting kNow from kNow - 5 would give a huge number near 2^64
    // in place of -5. The expected 0 guards against that; kNow + 100 gives the plain difference,
    // 100.
    for (const Case& c : {Case{kNow - 5, 0}, Case{kNow, 0}, Case{kNow + 100, 100}}) {
        // Resident 201 already lives in the world, yet each of these loads succeeds: the rule of
        // one per did belongs to TryAddResident, not to Load.
        EntityPtr other = entities_->Create(EntityType::RESIDENT, kResident, nullptr, true);
        std::shared_ptr<Simulated> loaded =
            Simulated::Resident::Load(other, home.Id(), std::nullopt, std::nullopt, std::nullopt,
                                      c.hungryAt, std::nullopt, nullptr, *world_, kNow);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetEntity<ResidentEntity>()->FullnessLength(), c.fullness);
    }
    // A residence that is not in the world makes nothing.
    EntityPtr homeless = entities_->Create(EntityType::RESIDENT, kResident, nullptr, true);
    EXPECT_EQ(Simulated::Resident::Load(homeless, Identity("nowhere"), std::nullopt, std::nullopt,
                                        std::nullopt, kNow, std::nullopt, nullptr, *world_, kNow),
              nullptr);
}

// A resident's residence is not enough to be found; the building's blueprint must list residents
// too. Here that list is null, not empty, and the search has to cope with it.
TEST_F(BuildingLoadTest, ABuildingWithoutResidentsFindsNone) {
    auto blueprint = BuildingPrint(60);
    blueprint->Invariable().SetItem("residents", Value());
    Simulated& shed = Add(blueprint, "shed");
    Simulated& home = Site("home", 60);
    Simulated* resident = B::TryAddResident(*world_, home, kResident, std::nullopt);
    ASSERT_NE(resident, nullptr);
    // Moved by hand, so the resident does point at the shed and only the missing list can explain
    // the empty result.
    resident->GetEntity<ResidentEntity>()->SetResidence(shed.Id());
    EXPECT_TRUE(B::FindResidents(*world_, shed).empty());
}

// Loading alone adds no annex data; Extend does. It returns the building it was given, and calling
// it again on an extended building is allowed and gives the same object.
TEST_F(BuildingLoadTest, ALoadedAnnexGetsItsAnnexDataOnce) {
    std::shared_ptr<Simulated> building = B::Load(Saved("annex", {{"activatedTime", kNow - 10}}),
                                                  *world_, Vector2(100, 100), false, kNow);
    ASSERT_FALSE(building->HasEntity<AnnexEntity>());
    EXPECT_EQ(&Simulated::Annex::Extend(*building, *world_), building.get());
    EXPECT_TRUE(building->HasEntity<AnnexEntity>());
    EXPECT_EQ(&Simulated::Annex::Extend(*building, *world_), building.get());
}

// The house's entries are the first and the last of three, so the removal has to go through the
// whole list and leave "u2" between them untouched.
TEST_F(BuildingLoadTest, SavedResidentEntriesAreAddedAndRemovedByResidence) {
    DictPtr state = Json::Parse(R"({"farm": {"units": []}})").AsDictionary();
    B::AddResidentToGameState(state, Identity("u1"), 201, Identity("house"), kNow);
    B::AddResidentToGameState(state, Identity("u2"), 202, Identity("shop"), kNow + 1);
    B::AddResidentToGameState(state, Identity("u3"), 203, Identity("house"), kNow + 2);
    // Compared as text, so the order of the keys counts as well. The time passed in, kNow, is
    // saved unchanged as "feed_ready_time".
    EXPECT_EQ(Json::Write(Value(state->Get("farm").AsDictionary()->Get("units").AsList()->Get(0))),
              R"({"did":201,"label":"u1","residence":"house","feed_ready_time":1700000000,)"
              R"("waiting":false,"active":true})");
    B::RemoveResidentsFromGameState(state, "house");
    const ListPtr units = state->Get("farm").AsDictionary()->Get("units").AsList();
    ASSERT_EQ(units->Count(), 1u);
    EXPECT_EQ(units->Get(0).AsDictionary()->Get("label").AsString(), "u2");
    // Every entry carries its residence.
    units->Add(Json::Parse(R"({"did": 9, "label": "odd"})"));
    // An entry without a residence makes the removal throw; it is not skipped as belonging to
    // somebody else.
    EXPECT_ANY_THROW(B::RemoveResidentsFromGameState(state, "house"));
}

}  // namespace
}  // namespace town::test
