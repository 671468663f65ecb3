// The buildings step of loading a saved town does work in proportion to its buildings: the
// walkers' route restarts look at each object once for the whole step, and the sprites hidden
// while loading do not compact the live list each time. Spread over several calls by the
// slice budget, the step still places every house in order and restarts the routes once, at
// its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/engine/SceneGraph.h"
#include "platform/services/FileSystem.h"
#include "support/TestTown.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

constexpr uint64_t kNow = 1577836800;
// The step of the buildings among the loading steps.
constexpr int kBuildingsStep = 7;

// The load fixture's town with its buildings replaced by copies of one finished house, in
// rows 40 units apart.
std::string TownOfHouses(int houses) {
    const std::optional<std::string> text = platform::FileSystem::ReadAllText(
        std::string(TOWN_SOURCE_DIR) + "/tests/gamestate/fixtures/load/town.json");
    const DictPtr state = Json::Parse(text.value_or("{}")).AsDictionary();
    const DictPtr farm = state->Get("farm").AsDictionary();
    const ListPtr buildings = List::Create();
    for (int i = 0; i < houses; ++i) {
        char label[40];
        std::snprintf(label, sizeof label, "00000000-0000-4000-8000-%012d", i);
        const DictPtr house = Dictionary::Create();
        house->Set("did", 10);
        house->Set("extensions", 32);
        house->Set("label", std::string(label));
        house->Set("x", 40 * (i % 20));
        house->Set("y", 40 * (i / 20));
        house->Set("flip", false);
        house->Set("activated_time", 1577836000);
        buildings->Add(Value(house));
    }
    farm->Set("buildings", Value(buildings));
    farm->Set("units", Value(List::Create()));
    return Json::Write(Value(state));
}

struct StepWork {
    uint64_t pathResetVisits;
    uint64_t liveSlotsCompacted;
};

// Loads the town as a cached game with a world and runs its steps to the buildings'; the work
// that step did.
StepWork LoadHouses(int houses) {
    TestTown town(0.1, kNow);
    auto player = std::make_shared<Player>("p");
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "p");
    platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile("p", "game.json"),
                                          TownOfHouses(houses));
    int32_t status = 0;
    std::shared_ptr<Game> game =
        Game::LoadFromCache(player, nullptr, town.Loader(), status, nullptr);
    EXPECT_NE(game, nullptr);
    if (!game) return {};
    town.TheSession().SetThePlayer(player);
    town.TheSession().SetTheGame(game);
    game->simulation = game->MakeSimulation(game->entities.get(), game->terrain.get(), true);
    game->LoadSimulation(kNow);
    for (int step = 1; step < kBuildingsStep; ++step) game->IterateLoadSimulation();
    const platform::SceneGraph& scene = *platform::SceneGraph::Current();
    const StepWork before{game->simulation->PathResetVisits(), scene.liveSlotsCompacted()};
    game->IterateLoadSimulation();
    EXPECT_EQ(game->simulation->GetSimulateds().size(), static_cast<size_t>(houses));
    const StepWork work{game->simulation->PathResetVisits() - before.pathResetVisits,
                        scene.liveSlotsCompacted() - before.liveSlotsCompacted};
    town.TheSession().SetTheGame(nullptr);
    return work;
}

TEST(BuildingLoadTest, TheBuildingsStepGrowsLinearlyWithTheBuildings) {
    struct Case {
        int houses;
        // One restart pass over the houses, when the step ends.
        uint64_t pathResetVisits;
        uint64_t mostLiveSlotsCompacted;
    };
    const Case cases[] = {
        {40, 40, 400},
        {160, 160, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.houses);
        const StepWork work = LoadHouses(c.houses);
        EXPECT_EQ(work.pathResetVisits, c.pathResetVisits);
        EXPECT_LE(work.liveSlotsCompacted, c.mostLiveSlotsCompacted);
    }
}

// Each call of the loading iterator reads the stopwatch once as it begins and once after each
// house; a reading is 1 ms after the one before, and the count starts again with each call.
TEST(BuildingLoadTest, ASlicedBuildingsStepPlacesEveryHouseAndRestartsRoutesOnceAtItsEnd) {
    struct Case {
        double sliceSeconds;
        // Houses in the world after each call of the step.
        std::vector<size_t> placedPerCall;
    };
    const Case cases[] = {
        // Exactly 10 ms is not more than 10 ms: eleven a call.
        {0.010, {11, 22, 33, 40}},
        {0.0045, {5, 10, 15, 20, 25, 30, 35, 40}},
        // Over budget after the first house: a house a call, none left out.
        {0.0, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
               21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sliceSeconds);
        TestTown town(0.1, kNow);
        auto player = std::make_shared<Player>("p");
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "p");
        platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile("p", "game.json"),
                                              TownOfHouses(40));
        int32_t status = 0;
        std::shared_ptr<Game> game =
            Game::LoadFromCache(player, nullptr, town.Loader(), status, nullptr);
        ASSERT_NE(game, nullptr);
        town.TheSession().SetThePlayer(player);
        town.TheSession().SetTheGame(game);
        game->simulation = game->MakeSimulation(game->entities.get(), game->terrain.get(), true);
        game->LoadSimulation(kNow);
        for (int step = 1; step < kBuildingsStep; ++step) game->IterateLoadSimulation();
        int reads = 0;
        game->loadStopwatch = [&reads] { return (reads++) * 0.001; };
        game->loadSliceSeconds = c.sliceSeconds;

        const uint64_t visitsBefore = game->simulation->PathResetVisits();
        std::vector<size_t> placed;
        for (size_t call = 0; call < c.placedPerCall.size(); ++call) {
            // The routes wait for the last house.
            EXPECT_EQ(game->simulation->PathResetVisits(), visitsBefore);
            reads = 0;
            EXPECT_FALSE(game->IterateLoadSimulation());
            placed.push_back(game->simulation->GetSimulateds().size());
        }
        EXPECT_EQ(placed, c.placedPerCall);
        EXPECT_EQ(game->simulation->PathResetVisits() - visitsBefore, 40u);
        game->loadStopwatch = nullptr;
        // The step after the buildings (the debris, none here) takes the next call: every step
        // is run once and the iterator ends as it would unsliced.
        int calls = 0;
        while (!game->IterateLoadSimulation()) ++calls;
        EXPECT_EQ(calls, 26 - kBuildingsStep);
        town.TheSession().SetTheGame(nullptr);
    }
}

}  // namespace
}  // namespace town::test
