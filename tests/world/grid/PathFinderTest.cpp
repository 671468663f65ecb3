// The budgeted route search: its bucket queue, routes over real terrains, the guards against
// oversize and overlong searches, route costs against Boost Graph's A*, and whole searches
// against a plainly written one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "platform/engine/Vector2.h"
#include "support/GridAStarReference.h"
#include "support/GroundTerrain.h"
#include "support/PlainPathSearch.h"
#include "support/TerrainFixture.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Path.h"
#include "world/grid/PathFinder2.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainPathing.h"
#include "world/grid/TerrainSlot.h"
#include "world/grid/TerrainTextureLibrary.h"

namespace town {
namespace {

using PROGRESS = PathFinder2::PROGRESS;
using Queue = PathFinder2::PriorityQueue;
using Route = std::vector<GridPosition>;

// ---- The open list ----

TEST(PathFinderQueueTest, EqualPrioritiesComeOutLastPushedFirst) {
    Queue queue(10, 20, 16);
    ASSERT_TRUE(queue.Push(7, 45));  // A
    ASSERT_TRUE(queue.Push(9, 45));  // B
    ASSERT_TRUE(queue.Push(3, 61));  // a later bin
    ASSERT_TRUE(queue.Push(4, 44));  // lower, same bin
    EXPECT_EQ(queue.Pop(), 4);
    EXPECT_EQ(queue.Pop(), 9);
    EXPECT_EQ(queue.Pop(), 7);
    EXPECT_EQ(queue.Pop(), 3);
    EXPECT_EQ(queue.Pop(), Queue::INVALID_ENTRY);
}

// Each case pushes `accepted` cells with the given priorities (one bin each when binStep is
// 1), all of which must be taken, then one more that must be refused.
struct RefusalCase {
    const char* name;
    int32_t maxBins;
    int32_t binStep;
    int32_t maxValues;
    int32_t accepted;
    int32_t refusedValue;  // -1: the next priority in the sequence
};

TEST(PathFinderQueueTest, RefusesWhatItCannotHold) {
    const RefusalCase cases[] = {
        {"fifth entry of four", 10, 20, 4, 4, -1},
        {"priority past the last bin", 10, 20, 100, 0, 200},
        {"negative priority", 10, 20, 100, 0, -5},
        {"priority beyond 16 bits", 100000, 20, 100, 0, 40000},
        {"bin needing a third page of two", 25, 1, 100, 20, -1},
        {"page beyond the cap of 254", 10000, 1, 5000, 2540, -1},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Queue queue(c.maxBins, c.binStep, c.maxValues);
        for (int32_t i = 0; i < c.accepted; ++i) {
            ASSERT_TRUE(queue.Push(static_cast<uint16_t>(i), i * c.binStep));
        }
        const int32_t refused = c.refusedValue == -1 ? c.accepted * c.binStep : c.refusedValue;
        EXPECT_FALSE(queue.Push(9999, refused));
        // What was taken is still there, lowest first.
        if (c.accepted > 0) {
            EXPECT_EQ(queue.Pop(), 0);
        }
    }
}

TEST(PathFinderQueueTest, ReinsertMovesAQueuedCellAndRefusesOthers) {
    Queue queue(10, 20, 8);
    ASSERT_TRUE(queue.Push(5, 90));
    ASSERT_TRUE(queue.Push(6, 30));
    EXPECT_FALSE(queue.Reinsert(5, 91, 10));   // not queued at 91
    EXPECT_FALSE(queue.Reinsert(8, 90, 10));   // not queued at all
    EXPECT_FALSE(queue.Reinsert(5, 400, 10));  // old bin past the last
    ASSERT_TRUE(queue.Reinsert(5, 90, 10));
    EXPECT_EQ(queue.Pop(), 5);
    EXPECT_EQ(queue.Pop(), 6);
    EXPECT_EQ(queue.Pop(), Queue::INVALID_ENTRY);
}

// Random pushes, pops and reinserts against a plain model: lowest priority first, the last
// pushed first among equals. Bins empty and are reused, pages fill, entries recycle.
TEST(PathFinderQueueTest, MatchesAPlainModelUnderRandomUse) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Queue queue(60, 20, 64);
        // cell -> (priority, push order)
        std::map<uint16_t, std::pair<int32_t, int64_t>> model;
        int64_t order = 0;
        for (int step = 0; step < 4000; ++step) {
            const int action = static_cast<int>(random() % 10);
            if (action < 5 && model.size() < 64) {
                uint16_t cell = static_cast<uint16_t>(random() % 500);
                if (model.count(cell)) continue;
                const int32_t value = static_cast<int32_t>(random() % 1200);
                ASSERT_TRUE(queue.Push(cell, value));
                model[cell] = {value, order++};
            } else if (action < 7 && !model.empty()) {
                auto it = std::next(model.begin(), static_cast<long>(random() % model.size()));
                const int32_t value = static_cast<int32_t>(random() % 1200);
                ASSERT_TRUE(queue.Reinsert(it->first, it->second.first, value));
                it->second = {value, order++};
            } else if (!model.empty()) {
                auto best = std::min_element(model.begin(), model.end(), [](auto& a, auto& b) {
                    return std::make_tuple(a.second.first, -a.second.second) <
                           std::make_tuple(b.second.first, -b.second.second);
                });
                ASSERT_EQ(queue.Pop(), best->first) << "step " << step;
                model.erase(best);
            }
        }
    }
}

// ---- The route ----

TEST(PathTest, CursorAndEnumeratorWalkFromHeadToTheLastNode) {
    Path<int> path;
    path.Begin();
    EXPECT_TRUE(path.Done());
    EXPECT_THROW(path.Current(), NullReferenceException);

    path.Add(3);
    path.Add(2);
    path.Add(1);
    path.Begin();
    EXPECT_EQ(path.Current(), 1);
    EXPECT_FALSE(path.Next());
    EXPECT_EQ(path.Current(), 2);
    EXPECT_FALSE(path.Next());
    EXPECT_TRUE(path.Next());  // off the last node
    EXPECT_TRUE(path.Done());

    // The enumerator neither uses nor moves the cursor.
    path.Begin();
    auto e = path.GetEnumerator();
    std::vector<int> seen;
    while (e.MoveNext()) seen.push_back(e.Current());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(path.Current(), 1);
    EXPECT_THROW(e.Reset(), NotImplementedException);
}

// Every node of a million-node route holds the same token: once the route is released the
// token is held by the test alone, so each node went (and no recursion overflowed the stack).
TEST(PathTest, ALongRouteIsReleasedWithoutDeepRecursion) {
    const auto token = std::make_shared<int>(0);
    auto path = std::make_unique<Path<std::shared_ptr<int>>>();
    for (int i = 0; i < 1000000; ++i) path->Add(token);
    ASSERT_EQ(token.use_count(), 1000001);
    path.reset();
    EXPECT_EQ(token.use_count(), 1);
}

// ---- Searches over terrains ----

const char* const kAtlas =
    R"({"frames":{},"meta":{"image":"terrainsheet.png","name":"terrain","premultipliedAlpha":false,)"
    R"("scale":1,"size":{"w":64,"h":64}}})";

// Tile type of the fixture's ground and an id that names no type (costs 255).
constexpr int32_t kGround = 3;
constexpr int32_t kUntyped = 99;

class PathFinderTest : public test::TerrainFixture {
  protected:
    void SetUp() override {
        TerrainFixture::SetUp();
        Shipped("Terrain/terrainsheet.txt", kAtlas);
    }

    // A terrain of sectorRows x sectorCols sectors, ground of move cost moveCost, with tile
    // overrides (row, col, type id); every sector bought unless told otherwise. Its sheets
    // come from a database of its own.
    std::unique_ptr<Terrain> MakeTerrain(int32_t sectorRows, int32_t sectorCols,
                                         int32_t moveCost = 10,
                                         const std::vector<TerrainNode>& overrides = {},
                                         bool bought = true) {
        const std::string n = std::to_string(databases_.size());
        Shipped("Spreadsheets/Terrain" + n + ".csv",
                test::GroundTerrainSheet(sectorRows, sectorCols, kGround));
        Shipped("Spreadsheets/TerrainForeground" + n + ".csv",
                test::GroundForegroundSheet(kGround, overrides));
        Shipped("Spreadsheets/TerrainTypes" + n + ".csv",
                test::GroundTypesSheet(kGround, moveCost));
        Shipped("Spreadsheets/Lookup" + n + ".csv",
                "s_name,s_file\nname,file\nTerrain,Terrain" + n +
                    ".csv\nTerrainForeground,TerrainForeground" + n +
                    ".csv\nTerrainTypes,TerrainTypes" + n + ".csv\n");
        auto db = std::make_unique<DatabaseManager>();
        db->Initialize();
        EXPECT_TRUE(db->LoadDatabaseFromCSV("Lookup" + n + ".csv"));
        auto made = std::make_unique<Terrain>(0, db.get());
        databases_.push_back(std::move(db));
        made->Initialize();
        if (bought) test::BuyAllSectors(*made, sectorRows, sectorCols);
        return made;
    }

    static void SetObstacle(Terrain& terrain, int32_t row, int32_t col) {
        terrain.SetObstacleAtCoords(static_cast<float>(col * 20 + 10),
                                    static_cast<float>(row * 20 + 10), true);
    }

    // Runs a search to its end in slices of budget; the route when DONE.
    static PROGRESS Search(const Terrain& terrain, GridPosition start, GridPosition goal,
                           Route* route = nullptr, int32_t budget = PathFinder2::NOBUDGET) {
        PathFinder2 finder(terrain);
        finder.Start(start, goal);
        PROGRESS progress = finder.Seek(budget);
        while (progress == PROGRESS::SEEKING) progress = finder.Seek(budget);
        if (route && progress == PROGRESS::DONE) *route = RouteOf(finder);
        return progress;
    }

    static Route RouteOf(const PathFinder2& finder) {
        std::shared_ptr<Path<GridPosition>> path;
        finder.BuildPath(path);
        return Route(path->begin(), path->end());
    }

    // The route leads from start to goal in side steps, inside a rows x cols grid.
    static void ExpectConnected(const Route& route, GridPosition start, GridPosition goal,
                                int32_t rows, int32_t cols) {
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(route.front(), start);
        EXPECT_EQ(route.back(), goal);
        for (size_t i = 0; i < route.size(); ++i) {
            const GridPosition& p = route[i];
            ASSERT_TRUE(p.row >= 0 && p.col >= 0 && p.row < rows && p.col < cols)
                << p.ToString() << " at " << i;
            if (i > 0) {
                const GridPosition& q = route[i - 1];
                ASSERT_EQ(std::abs(p.row - q.row) + std::abs(p.col - q.col), 1)
                    << q.ToString() << " to " << p.ToString();
            }
        }
    }

    static int64_t RouteCost(const Route& route, const Terrain& terrain) {
        int64_t sum = 0;
        for (size_t i = 1; i < route.size(); ++i) {
            sum += terrain.GetTerrainCost(route[i].row, route[i].col);
        }
        return sum;
    }

    static bool Contains(const Route& route, GridPosition cell) {
        return std::find(route.begin(), route.end(), cell) != route.end();
    }

    // Sets the built path grid's cost of every tile, row by row, to what costOf() gives, and
    // returns the same costs row by row.
    template <class CostOf>
    static std::vector<uint8_t> SetCosts(int32_t rows, int32_t cols, CostOf costOf) {
        std::vector<uint8_t> costs(static_cast<size_t>(rows * cols));
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t col = 0; col < cols; ++col) {
                const uint8_t cost = costOf();
                costs[r * cols + col] = cost;
                PathFinder2::UpdateCost(r, col, cost);
            }
        }
        return costs;
    }

    static std::pair<GridPosition, GridPosition> RandomEnds(std::mt19937& random, int32_t rows,
                                                            int32_t cols) {
        const GridPosition start(static_cast<int32_t>(random() % rows),
                                 static_cast<int32_t>(random() % cols));
        const GridPosition goal(static_cast<int32_t>(random() % rows),
                                static_cast<int32_t>(random() % cols));
        return {start, goal};
    }

    std::vector<std::unique_ptr<DatabaseManager>> databases_;
};

TEST_F(PathFinderTest, SameCellIsDoneWithTheGoalAlone) {
    auto terrain = MakeTerrain(1, 1);
    PathFinder2 finder(*terrain);
    finder.Start(GridPosition(2, 3), GridPosition(2, 3));
    EXPECT_EQ(finder.Seek(1), PROGRESS::DONE);
    EXPECT_EQ(finder.Seek(5), PROGRESS::DONE);  // final
    EXPECT_EQ(RouteOf(finder), (Route{GridPosition(2, 3)}));
}

TEST_F(PathFinderTest, StraightRouteOfEqualCostsHoldsEveryCell) {
    auto terrain = MakeTerrain(1, 1);
    Route route;
    ASSERT_EQ(Search(*terrain, GridPosition(1, 0), GridPosition(1, 5), &route), PROGRESS::DONE);
    Route expected;
    for (int32_t c = 0; c <= 5; ++c) expected.emplace_back(1, c);
    EXPECT_EQ(route, expected);
}

TEST_F(PathFinderTest, BudgetLimitsEachSliceAndSlicesAddUp) {
    auto terrain = MakeTerrain(2, 2);
    const GridPosition start(1, 1), goal(9, 10);
    // Count the expansions one at a time.
    PathFinder2 counted(*terrain);
    counted.Start(start, goal);
    EXPECT_EQ(counted.Seek(0), PROGRESS::SEEKING);
    EXPECT_EQ(counted.Seek(-3), PROGRESS::SEEKING);
    int32_t expansions = 0;
    while (counted.Seek(1) == PROGRESS::SEEKING) ++expansions;
    ASSERT_GT(expansions, 10);

    // A budget of exactly that many stops short of the goal; one more reaches it, on the same
    // route as a search without a budget.
    PathFinder2 sliced(*terrain);
    sliced.Start(start, goal);
    EXPECT_EQ(sliced.Seek(expansions), PROGRESS::SEEKING);
    EXPECT_EQ(sliced.Seek(1), PROGRESS::DONE);
    Route whole;
    ASSERT_EQ(Search(*terrain, start, goal, &whole), PROGRESS::DONE);
    EXPECT_EQ(RouteOf(sliced), whole);
    EXPECT_EQ(RouteOf(counted), whole);
}

TEST_F(PathFinderTest, WalledGoalIsReachedThroughTheCheapestWallCell) {
    // Goal (6, 6): obstacles (120) north, south and east; west an untyped tile (255).
    auto terrain = MakeTerrain(2, 2, 10, {{6, 5, kUntyped}});
    SetObstacle(*terrain, 5, 6);
    SetObstacle(*terrain, 7, 6);
    SetObstacle(*terrain, 6, 7);
    Route route;
    ASSERT_EQ(Search(*terrain, GridPosition(6, 0), GridPosition(6, 6), &route), PROGRESS::DONE);
    ExpectConnected(route, GridPosition(6, 0), GridPosition(6, 6), 12, 12);
    EXPECT_FALSE(Contains(route, GridPosition(6, 5)));
    EXPECT_TRUE(Contains(route, GridPosition(5, 6)) || Contains(route, GridPosition(7, 6)));
    // Six plain cells and one obstacle to the wall, then the goal.
    EXPECT_EQ(RouteCost(route, *terrain), 6 * 10 + 120 + 10);
}

TEST_F(PathFinderTest, RoutesOnAWideGridKeepToItsRows) {
    // 12 rows by 18 columns: the row length is not the row count.
    auto terrain = MakeTerrain(2, 3);
    const std::pair<GridPosition, GridPosition> cases[] = {
        {{0, 0}, {11, 17}}, {{11, 17}, {0, 0}}, {{0, 17}, {11, 0}}, {{11, 0}, {0, 17}},
        {{0, 0}, {0, 17}},  {{5, 17}, {5, 0}},  {{0, 9}, {11, 9}},  {{11, 3}, {0, 3}},
    };
    for (const auto& [start, goal] : cases) {
        SCOPED_TRACE(start.ToString() + " to " + goal.ToString());
        Route route;
        ASSERT_EQ(Search(*terrain, start, goal, &route), PROGRESS::DONE);
        ExpectConnected(route, start, goal, 12, 18);
        const int32_t steps = std::abs(goal.row - start.row) + std::abs(goal.col - start.col);
        EXPECT_EQ(route.size(), static_cast<size_t>(steps + 1));
    }
}

TEST_F(PathFinderTest, CostUpdateCountsUntilTheCellIsClosed) {
    // Start (2, 0), goal (2, 23) on 6 x 24 tiles: the cheapest route is row 2. Raising (2, 5)
    // before it is reached moves the route off it; after (2, 5) is closed it stays.
    struct Case {
        int32_t budgetBeforeUpdate;
        bool routeThroughRaisedCell;
    };
    for (const Case& c : {Case{1, false}, Case{30, true}}) {
        SCOPED_TRACE(c.budgetBeforeUpdate);
        auto terrain = MakeTerrain(1, 4);
        PathFinder2 finder(*terrain);
        finder.Start(GridPosition(2, 0), GridPosition(2, 23));
        ASSERT_EQ(finder.Seek(c.budgetBeforeUpdate), PROGRESS::SEEKING);
        PathFinder2::UpdateCost(2, 5, 250);
        while (finder.Seek(50) == PROGRESS::SEEKING) {
        }
        const Route route = RouteOf(finder);
        ExpectConnected(route, GridPosition(2, 0), GridPosition(2, 23), 6, 24);
        EXPECT_EQ(Contains(route, GridPosition(2, 5)), c.routeThroughRaisedCell);
    }
}

TEST_F(PathFinderTest, CellsOutsideTheTerrainFailAtStart) {
    auto terrain = MakeTerrain(2, 2);
    const GridPosition inside(3, 3);
    const GridPosition outside[] = {{-1, 0}, {0, -1}, {12, 0}, {0, 12}, {-1, -1}, {12, 12}};
    for (const GridPosition& cell : outside) {
        SCOPED_TRACE(cell.ToString());
        for (bool atStart : {true, false}) {
            PathFinder2 finder(*terrain);
            finder.Start(atStart ? cell : inside, atStart ? inside : cell);
            EXPECT_EQ(finder.Seek(PathFinder2::NOBUDGET), PROGRESS::FAILED);
            EXPECT_EQ(finder.Seek(1), PROGRESS::FAILED);
            std::shared_ptr<Path<GridPosition>> path;
            finder.BuildPath(path);  // harmless
            ASSERT_TRUE(path);
        }
    }
    // A fresh search before Start is inactive and stays so.
    PathFinder2 idle(*terrain);
    EXPECT_EQ(idle.Seek(10), PROGRESS::INACTIVE);
}

TEST_F(PathFinderTest, ScoresBeyondSixteenBitsFailTheSearch) {
    // 174 x 174 tiles, every one an obstacle: 280 steps cost 33600, 200 steps 24000.
    auto terrain = MakeTerrain(29, 29);
    terrain->SetOrClearObstacle(AlignedBox(0, 29 * 120, 0, 29 * 120), true);
    EXPECT_EQ(Search(*terrain, GridPosition(0, 0), GridPosition(140, 140)), PROGRESS::FAILED);
    Route route;
    ASSERT_EQ(Search(*terrain, GridPosition(0, 0), GridPosition(100, 100), &route), PROGRESS::DONE);
    EXPECT_EQ(RouteCost(route, *terrain), 200 * 120);
}

TEST_F(PathFinderTest, OversizeGridIsRefused) {
    // 30 x 30 sectors pad to 182 x 182 = 33124 cells.
    auto terrain = MakeTerrain(30, 30);
    PathFinder2 finder(*terrain);
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "Path grid too large: 182 x 182"));
    finder.Start(GridPosition(0, 0), GridPosition(1, 1));
    EXPECT_EQ(finder.Seek(PathFinder2::NOBUDGET), PROGRESS::FAILED);
    PathFinder2::UpdateCost(0, 0, 5);  // ignored
    EXPECT_TRUE(terrain->ChangePath(GridPosition(2, 2)));
}

TEST_F(PathFinderTest, CostUpdatesOutsideTheGridAreIgnored) {
    auto terrain = MakeTerrain(1, 1);
    PathFinder2 builder(*terrain);
    // (0, 8) would land on the padded index of (1, 0); the others off the grid or its border.
    for (const auto& [row, col] : {std::pair{0, 8}, {-1, 3}, {0, -2}, {6, 0}, {1000, 1000}}) {
        PathFinder2::UpdateCost(row, col, 250);
    }
    Route route;
    ASSERT_EQ(Search(*terrain, GridPosition(0, 0), GridPosition(2, 0), &route), PROGRESS::DONE);
    EXPECT_EQ(route, (Route{GridPosition(0, 0), GridPosition(1, 0), GridPosition(2, 0)}));
}

TEST_F(PathFinderTest, ANewTerrainIsSearchedWithItsOwnCosts) {
    auto small = MakeTerrain(1, 1, 10);
    PathFinder2 early(*small);
    early.Start(GridPosition(0, 0), GridPosition(5, 5));
    ASSERT_EQ(early.Seek(1), PROGRESS::SEEKING);

    // A larger terrain of cheaper ground replaces it.
    auto large = MakeTerrain(2, 3, 4);
    Route route;
    ASSERT_EQ(Search(*large, GridPosition(0, 0), GridPosition(11, 17), &route), PROGRESS::DONE);
    ExpectConnected(route, GridPosition(0, 0), GridPosition(11, 17), 12, 18);
    EXPECT_EQ(RouteCost(route, *large), 28 * 4);
    // The search made over the old grid ends instead of reading the new one.
    EXPECT_EQ(early.Seek(PathFinder2::NOBUDGET), PROGRESS::FAILED);
}

TEST_F(PathFinderTest, UnboughtLandCostsMore) {
    // Sector (0, 1) of 1 x 2 is bought: the route from (0, 11) to (5, 11) stays on it rather
    // than crossing the unbought sector (0, 0)'s tiles.
    auto terrain = MakeTerrain(1, 2, 10, {}, false);
    auto sectors = List::Create();
    auto sector = std::make_shared<Dictionary>();
    sector->Add("row", Value(0));
    sector->Add("col", Value(1));
    sectors->Add(Value(sector));
    auto slot = std::make_shared<Dictionary>();
    slot->Add("did", Value(1));
    for (const char* key : {"tier", "row", "col"}) slot->Add(key, Value(1));
    slot->Add("sectors", Value(sectors));
    // Build the grid first, so the purchase reaches it as cost updates.
    PathFinder2 first(*terrain);
    TerrainSlot right(slot);
    terrain->MarkPurchase(right);
    Route route;
    ASSERT_EQ(Search(*terrain, GridPosition(0, 6), GridPosition(5, 6), &route), PROGRESS::DONE);
    for (const GridPosition& p : route) EXPECT_GE(p.col, 6) << p.ToString();
    EXPECT_EQ(RouteCost(route, *terrain), 5 * 10);
}

TEST_F(PathFinderTest, TerrainPathingSearchesBetweenWorldPositions) {
    auto terrain = MakeTerrain(1, 1);
    // x = -5 truncates to column 0.
    TerrainPathing pathing(*terrain, platform::Vector2(-5.0f, 10.0f),
                           platform::Vector2(110.0f, 50.0f));
    EXPECT_EQ(pathing.Goal(), GridPosition(2, 5));
    PROGRESS progress = pathing.Seek(200);
    ASSERT_EQ(progress, PROGRESS::DONE);
    std::shared_ptr<Path<GridPosition>> path;
    pathing.BuildPath(path);
    Route route(path->begin(), path->end());
    ExpectConnected(route, GridPosition(0, 0), GridPosition(2, 5), 6, 6);
}

// On seeded grids of move costs 1-10 with 30% obstacles, the route costs what Boost Graph's
// A* finds, and a search in slices of 200 ends on the very route of one without a budget.
TEST_F(PathFinderTest, RandomGridsMatchBoostGraphAStar) {
    struct Case {
        uint32_t seed;
        int32_t sectorRows;
        int32_t sectorCols;
    };
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 2, 5}, {4, 5, 2}, {5, 8, 8}, {6, 12, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        auto terrain = MakeTerrain(c.sectorRows, c.sectorCols);
        const int32_t rows = c.sectorRows * 6, cols = c.sectorCols * 6;
        PathFinder2 builder(*terrain);  // builds the shared grid
        std::mt19937 random(c.seed);
        const std::vector<uint8_t> costs = SetCosts(rows, cols, [&random] {
            const bool obstacle = random() % 100 < 30;
            return static_cast<uint8_t>(obstacle ? 120 : 1 + random() % 10);
        });
        test::GridAStarReference reference(costs, rows, cols);
        for (int pair = 0; pair < 6; ++pair) {
            const auto [start, goal] = RandomEnds(random, rows, cols);
            SCOPED_TRACE(start.ToString() + " to " + goal.ToString());
            Route whole, sliced;
            ASSERT_EQ(Search(*terrain, start, goal, &whole), PROGRESS::DONE);
            ASSERT_EQ(Search(*terrain, start, goal, &sliced, 200), PROGRESS::DONE);
            ExpectConnected(whole, start, goal, rows, cols);
            EXPECT_EQ(sliced, whole);
            int64_t cost = 0;
            for (size_t i = 1; i < whole.size(); ++i) {
                cost += costs[whole[i].row * cols + whole[i].col];
            }
            EXPECT_EQ(cost, reference.Cost(start.row, start.col, goal.row, goal.col));
        }
    }
}

// On seeded grids the search ends after the very same slices as a plainly written A* of the
// same rules (tie order, budget, limits) and on the very same route. Costs of 0 make the
// estimate overshoot, so cells are reopened and moved in the open list; obstacles (120) and
// untyped cells (255) push priorities past the open list's 1600 on a 6 x 6 terrain and past
// 16 bits on the largest.
TEST_F(PathFinderTest, SearchesMatchAPlainSearchSliceBySlice) {
    struct Case {
        const char* name;
        uint32_t seed;
        int32_t sectorRows;
        int32_t sectorCols;
        uint32_t obstaclePercent;
        uint32_t untypedPercent;
        uint32_t maxMoveCost;  // move costs 0 .. this
        int32_t budget;
    };
    const Case cases[] = {
        {"small, walls", 11, 1, 1, 5, 90, 10, 1},
        {"wide, cheap", 12, 2, 5, 10, 0, 2, 13},
        {"tall, mixed", 13, 5, 2, 30, 5, 10, 200},
        {"square, zeros and walls", 14, 8, 8, 25, 5, 1, 7},
        {"odd sides, mixed", 15, 12, 7, 30, 2, 10, 200},
        {"largest, mixed", 16, 29, 29, 30, 2, 10, 200},
        {"largest, plain", 17, 29, 29, 0, 0, 10, 1},
        {"largest, nearly all walls", 18, 29, 29, 20, 75, 10, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto terrain = MakeTerrain(c.sectorRows, c.sectorCols);
        const int32_t rows = c.sectorRows * 6, cols = c.sectorCols * 6;
        PathFinder2 builder(*terrain);  // builds the shared grid
        std::mt19937 random(c.seed);
        const std::vector<uint8_t> costs = SetCosts(rows, cols, [&random, &c] {
            const uint32_t roll = random() % 100;
            const uint32_t move = random() % (c.maxMoveCost + 1);
            return static_cast<uint8_t>(roll < c.obstaclePercent                      ? 120
                                        : roll < c.obstaclePercent + c.untypedPercent ? 255
                                                                                      : move);
        });
        test::PlainPathSearch plain(costs, rows, cols);
        for (int pair = 0; pair < 24; ++pair) {
            const auto [start, goal] = RandomEnds(random, rows, cols);
            SCOPED_TRACE(start.ToString() + " to " + goal.ToString());
            PathFinder2 finder(*terrain);
            finder.Start(start, goal);
            plain.Start(start, goal);
            int32_t slices = 1;
            PROGRESS progress = finder.Seek(c.budget);
            test::PlainPathSearch::Progress expected = plain.Seek(c.budget);
            while (progress == PROGRESS::SEEKING &&
                   expected == test::PlainPathSearch::Progress::SEEKING) {
                ++slices;
                progress = finder.Seek(c.budget);
                expected = plain.Seek(c.budget);
            }
            SCOPED_TRACE("slice " + std::to_string(slices));
            if (expected == test::PlainPathSearch::Progress::DONE) {
                ASSERT_EQ(progress, PROGRESS::DONE);
                EXPECT_EQ(RouteOf(finder), plain.Route());
            } else {
                ASSERT_EQ(expected, test::PlainPathSearch::Progress::FAILED);
                EXPECT_EQ(progress, PROGRESS::FAILED);
            }
        }
    }
}

}  // namespace
}  // namespace town
