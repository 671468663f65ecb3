// A world with the real building and worker state tables, a worker blueprint, building
// blueprints that need construction, and a standing UTC clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "content/ResourceManager.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/services/Clock.h"
#include "support/FakeClock.h"
#include "support/ServiceDouble.h"
#include "support/StubBuildingRecords.h"
#include "support/StubFeatures.h"
#include "support/StubSelection.h"
#include "support/StubTasks.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/BuildingAction.h"
#include "world/simulation/SimulationFixture.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {

class BehaviourFixture : public SimulationFixture {
  protected:
    static constexpr uint64_t kNow = 1'700'000'000;

    void SetUp() override {
        SimulationFixture::SetUp();
        AddEconomySheets();
        platform::Clock::SetSource(clock);
        clock->SetUnixSeconds(static_cast<int64_t>(kNow));
        EntityManager::MustRegenerateStates = true;
        EntityManager::GenerateStates(false);
        workerPrint = Print(EntityType::WORKER, {{"speed", 25.0f}}, EntityManager::WorkerMachine,
                            EntityManager::WorkerActions->at("idle"));
        entities_->factory.Register(Simulation::WORKER, std::make_shared<EntityCtor>(workerPrint));
        features = PutDouble<StubFeatures>(game_.services.unlocks, game_);
        selection = PutDouble<StubSelection>(game_.services.selection, game_);
        records = PutDouble<StubBuildingRecords>(game_.services.buildingRecords);
        tasks = PutDouble<StubTasks>(game_.services.tasks, game_);
    }
    void TearDown() override {
        SimulationFixture::TearDown();
        platform::Clock::SetSource(nullptr);
    }

    // The head of the resource sheet and its premium-currency row (2).
    static constexpr const char* kResourceColumns =
        "i_id,i_did,i_currency display quest trigger,s_name,s_tag,i_ignore wish duration,"
        "i_force wish match,i_force no wish payout,i_consumable,"
        "i_special currency hud display,i_expected order,i_fullness time,i_max amount,"
        "f_jelly conversion,s_texture,s_collected sound,s_eaten sound,s_type,s_tap sound,"
        "i_reward gold,i_reward xp\ncolumns\n";
    static constexpr const char* kJellyRow =
        "0,2,-1,Jelly,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,hard_currency,n/a,-1,-1\n";

    // The resource sheets a resource manager is made from: premium currency (2) alone.
    void AddEconomySheets() {
        AddSheet("Resources", std::string(kResourceColumns) + kJellyRow);
        AddSheet("StoreOrder",
                 "i_id,i_num items,s_category,s_item 1,s_item 2,s_item 3\ncolumns\n"
                 "0,0,Food,n/a,n/a,n/a\n");
        AddSheet("Conversions",
                 "i_id,s_conversion type,f_time factor,f_compression base\ncolumns\n"
                 "0,resource,0.1,2\n1,rent,0.1,2\n2,fullness,0.1,2\n3,debris,0.1,2\n"
                 "4,construction,0.1,2\n5,task,0.1,2\n");
        ASSERT_TRUE(Load());
        world_->resourceManager = std::make_shared<ResourceManager>(&session_, db_);
    }

    // The building blueprint: 40 x 40, erected in buildTime seconds for a rush cost of 10
    // premium currency.
    std::shared_ptr<Blueprint> BuildingPrint(uint64_t buildTime, bool flippable = true) {
        auto rush = Cost::FromDict(Json::Parse(R"({"2": 10})").AsDictionary());
        return Print(EntityType::BUILDING,
                     {{"footprint", BoxValue(40, 40)},
                      {"footprint.flip", BoxValue(40, 40)},
                      {"blueprint", "House"},
                      {"time.build", buildTime},
                      {"build_timer_duration", 1.0f},
                      {"build_rush_cost", Value::FromObject(rush)},
                      {"flippable", flippable},
                      {"stashable", true},
                      {"completion_reward", Value()},
                      {"upgrade_level", Value()},
                      {"time.upgrade", Value()}},
                     EntityManager::BuildingMachine,
                     EntityManager::BuildingActions->at(BuildingAction::PLACING));
    }
    // The resident of the did on the real resident state table, registered so that buildings
    // can house it.
    std::shared_ptr<Blueprint> RegisterResident(int32_t did) {
        auto print = WorldBlueprints::Make(EntityType::RESIDENT, did, EntityManager::UnitMachine,
                                           EntityManager::ResidentActions->at("idle"),
                                           {{"disabled", false},
                                            {"default_costume_did", Value()},
                                            {"match_bonus_paytables", Value()},
                                            {"wish_table_did", -1}});
        entities_->factory.Register(
            EntityTypeNamingHelper::GetBlueprintName(EntityType::RESIDENT, did),
            std::make_shared<EntityCtor>(print));
        return print;
    }
    // A building blueprint (as BuildingPrint) housing the residents of those dids, each
    // registered.
    std::shared_ptr<Blueprint> HousePrint(const std::vector<int32_t>& residents) {
        auto dids = List::Create();
        for (int32_t did : residents) {
            RegisterResident(did);
            dids->Add(did);
        }
        auto print = BuildingPrint(60);
        print->Invariable().SetItem("residents", Value(dids));
        return print;
    }
    // A resident of the home, in the world and in the crowd, hungry at hungryAt.
    std::shared_ptr<ResidentEntity> MoveIn(Simulated& home, int32_t did, uint64_t hungryAt) {
        Simulated* made = Simulated::Building::TryAddResident(*world_, home, did, std::nullopt);
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        auto resident = made->GetEntity<ResidentEntity>();
        resident->SetHungryAt(hungryAt);
        SwarmManager::Instance()->AddResident(resident);
        return resident;
    }
    // A registered building of the blueprint in "placing".
    Simulated& Site(const std::string& id, uint64_t buildTime,
                    platform::Vector2 position = platform::Vector2(60, 60)) {
        return Add(BuildingPrint(buildTime), id, position);
    }
    // The name under which the object's current state is in its kind's table.
    static std::string StateOf(const Simulated& simulated, const StateActionTablePtr& table) {
        for (const auto& [name, state] : *table)
            if (state.get() == simulated.Action()) return name;
        return "?";
    }
    std::string BuildingState(const Simulated& simulated) {
        return StateOf(simulated, EntityManager::BuildingActions);
    }
    std::string WorkerState(const Simulated& simulated) {
        return StateOf(simulated, EntityManager::WorkerActions);
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) Frame(0.1);
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<Blueprint> workerPrint;

    // The game's services as the test's doubles, each the game's own until a test changes it.
    StubFeatures* features = nullptr;
    StubSelection* selection = nullptr;
    StubBuildingRecords* records = nullptr;
    StubTasks* tasks = nullptr;
};

}  // namespace town::test
