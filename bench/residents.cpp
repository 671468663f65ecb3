// The resident behaviours on a 174 x 174-tile town: one simulation step of 100 residents (a
// third each wandering full, wandering hungry and wishing) beside their 50 houses, against the
// same 50 houses alone (p50 and p99 as counters); and the wish choice on a 50-entry wish table
// filtered by 200 unlocked products, against GSL's discrete distribution on the same weights
// (its table built and drawn from once per wish, as the wish choice builds its filtered table).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#if TOWN_HAVE_GSL
#include <gsl/gsl_randist.h>
#include <gsl/gsl_rng.h>
#endif

#include "BuildingTown.h"
#include "TimesReporter.h"
#include "content/CdfDictionary.h"
#include "economy/crafting/GameCrafting.h"
#include "economy/features/UnlockService.h"
#include "foundation/MVUtils.h"
#include "gamestate/GameServices.h"
#include "session/LayerHooks.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace {

using namespace town;
using namespace town::bench;

constexpr int kHouses = 50;
constexpr int kResidents = 100;
constexpr int kSteps = 50;
constexpr int kTableSize = 50;
constexpr int kUnlocked = 200;
constexpr int32_t kFirstWish = 1000;

// The wish table: goods 1000-1049 with uneven weights; the unlocked products hold every other
// one of them among 175 goods that are never wished for.
struct Wishes {
    CdfDictionary<int32_t>::Ptr table = std::make_shared<CdfDictionary<int32_t>>();
    std::vector<double> weights;
    std::vector<int32_t> unlocked;
    Wishes() {
        std::mt19937 random(7);
        for (int i = 0; i < kTableSize; ++i) {
            const double weight = std::uniform_real_distribution<double>(0.1, 1.0)(random);
            table->Add(kFirstWish + i, weight);
            weights.push_back(weight);
        }
        for (int i = 0; i < kTableSize; i += 2) unlocked.push_back(kFirstWish + i);
        for (int i = 0; static_cast<int>(unlocked.size()) < kUnlocked; ++i)
            unlocked.push_back(5000 + i);
    }
};

Wishes& TheWishes() {
    static Wishes wishes;
    return wishes;
}

// Only the residents' wishes are on.
struct WishesOn : UnlockService {
    void UnlockBuilding(int32_t) override {}
    void UnlockCostume(int32_t) override {}
    void UnlockFeature(std::string_view) override {}
    bool CheckFeature(std::string_view feature) const override {
        return feature == "resident_wishes";
    }
    bool IsBuildingUnlocked(int32_t) const override { return true; }
    bool IsCostumeUnlocked(int32_t) const override { return true; }
    void ActivateFeatureActions(std::string_view) override {}
    bool HasFeatureManager() const override { return true; }
};

// Every did's wish table is the bench's.
class BenchWishTables : public WishTableService {
  public:
    WishTablePtr GetWishTable(int32_t) const override { return TheWishes().table; }
};

// No paytable, as a world without a game has: every resident gets an empty list.
class NoPaytables : public PaytableService {
  public:
    std::shared_ptr<PaytableArray> BonusPaytables(const ListPtr&, bool) const override {
        return std::make_shared<PaytableArray>();
    }
    bool PaytablesPay(const PaytableArray&, int32_t) const override { return false; }
    std::shared_ptr<Reward> SpinBonusPaytables(Simulation&, const ResidentEntity&,
                                               int32_t) override {
        return nullptr;
    }
};

// The bench's unlocked products; reserving a recipe changes nothing.
class BenchCrafting : public GameCrafting {
  public:
    using GameCrafting::GameCrafting;
    void ReserveRecipe(int32_t) override {}
    std::span<const int32_t> UnlockedProducts() const override { return TheWishes().unlocked; }
};

// The world's services are its bare game's, with the bench's wishes on, its wish table, products
// and (no) paytables; the records the game answers are made and dropped, as the world has no
// change callback.
struct ResidentTown {
    BuildingTown town{"residents", false};
    std::shared_ptr<Blueprint> resident;

    ResidentTown() {
        resident =
            test::WorldBlueprints::Make(EntityType::RESIDENT, 201, EntityManager::UnitMachine,
                                        EntityManager::ResidentActions->at("idle"),
                                        {{"blueprint", "Gardener"},
                                         {"base_speed", 25.0f},
                                         {"idle.cooldown.min", 10},
                                         {"idle.cooldown.max", 45},
                                         {"idle.duration.min", 3},
                                         {"idle.duration.max", 15},
                                         {"wish_cooldown_min", 10},
                                         {"wish_cooldown_max", 20},
                                         {"wish_duration", 600},
                                         {"wish_table_did", 1},
                                         {"default_costume_did", Value()},
                                         {"match_bonus_paytables", Value()},
                                         {"disabled", false}},
                                        {{"speed", 25.0f}});
        // The residents are put in by the bench, not brought in by the houses.
        town.building->Invariable().SetItem("residents", Value());
        town.game.services.unlocks = std::make_unique<WishesOn>();
        town.game.services.wishTables = std::make_unique<BenchWishTables>();
        town.game.services.crafting = std::make_unique<BenchCrafting>(town.game);
        town.game.services.paytables = std::make_unique<NoPaytables>();
    }

    // The houses (standing where they were placed) and (with residents) two residents in each:
    // the first third wander full, the next hungry, the rest wish.
    void Fill(bool residents) {
        const uint64_t now = MVUtils::EpochTime();
        for (int h = 0; h < kHouses; ++h) {
            EntityPtr house =
                test::WorldBlueprints::Entity(town.building, "h" + std::to_string(town.next++));
            auto home = std::make_shared<Simulated>(*town.world, house,
                                                    platform::Vector2(town.Where(), town.Where()));
            town.world->SetSimulated(home);
            if (!residents) continue;
            for (int r = 0; r < kResidents / kHouses; ++r) {
                const int index = h * (kResidents / kHouses) + r;
                const int kind = index * 3 / kResidents;
                EntityPtr entity =
                    test::WorldBlueprints::Entity(resident, "r" + std::to_string(town.next++));
                std::shared_ptr<Simulated> walker = Simulated::Resident::Load(
                    entity, home->Id(), std::nullopt, std::nullopt, std::nullopt,
                    kind == 0 ? now + 100000 : now - 1, std::nullopt, nullptr, *town.world, now);
                if (kind == 0) continue;
                auto character = walker->GetEntity<ResidentEntity>();
                if (kind == 2) {
                    character->SetHungerResourceId(kFirstWish);
                    character->SetWishExpiresAt(now + 100000);
                }
                walker->EnterInitialState(
                    EntityManager::ResidentActions->at(kind == 1 ? "wander_hungry" : "wishing")
                        .get(),
                    *town.world);
            }
        }
        // Every walker has its first search under way before the timing starts.
        for (int i = 0; i < 5; ++i) town.world->Simulate(town.session);
    }
};

std::unique_ptr<ResidentTown>& TownHolder() {
    static std::unique_ptr<ResidentTown> town;
    return town;
}

ResidentTown& TheTown() {
    if (!TownHolder()) TownHolder() = std::make_unique<ResidentTown>();
    return *TownHolder();
}

void Steps(benchmark::State& state, bool residents) {
    ResidentTown& town = TheTown();
    std::vector<double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        town.Fill(residents);
        state.ResumeTiming();
        TimedSteps(town.town, state, kSteps, steps, [] {});
    }
    StepQuantiles(state, steps);
}

void BM_ResidentsWanderingHungryAndWishing(benchmark::State& state) { Steps(state, true); }
void BM_HousesAlone(benchmark::State& state) { Steps(state, false); }

void BM_GenerateHungerResourceID(benchmark::State& state) {
    ResidentTown& town = TheTown();
    EntityPtr entity = test::WorldBlueprints::Entity(town.resident, "chooser");
    auto resident = entity->GetDecorator<ResidentEntity>();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Simulated::Resident::GenerateHungerResourceID(*town.town.world, resident.get()));
}

#if TOWN_HAVE_GSL
void BM_GslDiscrete(benchmark::State& state) {
    const Wishes& wishes = TheWishes();
    gsl_rng* random = gsl_rng_alloc(gsl_rng_mt19937);
    gsl_rng_set(random, 1);
    for (auto _ : state) {
        gsl_ran_discrete_t* table =
            gsl_ran_discrete_preproc(wishes.weights.size(), wishes.weights.data());
        benchmark::DoNotOptimize(gsl_ran_discrete(random, table));
        gsl_ran_discrete_free(table);
    }
    gsl_rng_free(random);
}
BENCHMARK(BM_GslDiscrete)->Unit(benchmark::kNanosecond);
#endif

BENCHMARK(BM_ResidentsWanderingHungryAndWishing)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HousesAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GenerateHungerResourceID)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    town::InstallLayerHooks();
    town::bench::StepComparisonReporter reporter(
        "BM_ResidentsWanderingHungryAndWishing/iterations:5", "BM_HousesAlone/iterations:5",
        "100 residents beside 50 houses", "50 houses alone");
    const int result = town::bench::RunBenchmarks(argc, argv, reporter);
    TownHolder().reset();
    return result;
}
