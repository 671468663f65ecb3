// The world's queries and registries: placement, lookups, waypoints, worker spawns, the path
// reset and the guided-play whitelists.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "platform/services/LogSink.h"
#include "platform/services/Random.h"
#include "world/grid/GridPosition.h"
#include "world/grid/Path.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainPathing.h"
#include "world/grid/Waypoint.h"
#include "world/simulation/SimulationFixture.h"

namespace town {
namespace {

using platform::Vector2;
using test::WorldBlueprints;
using RESULT = Simulation::Placement::RESULT;
using Route = Path<GridPosition>;

// Wraps a point as a shared Vector2 inside a Value, the form in which the spawn test hands over
// "point_of_interest".
Value PointValue(float x, float y) { return Value::FromObject(std::make_shared<Vector2>(x, y)); }

using SimulationPlacementTest = test::SimulationFixture;

// Each row builds its own world, files its objects in the scene and queries one box, then checks
// three results that vary independently: the verdict, the number of collisions reported and the
// warning logged. A row can be VALID with a collision, as when the queried object finds itself, or
// INVALID with none, as on land that isn't bought.
TEST_F(SimulationPlacementTest, PlacementTable) {
    // SNAP and SNAP_FLIPPED both set "shareable_space_snap"; they differ only in the flip given to
    // the object once it is added.
    enum Kind { PLAIN, DEBRIS, SHAREABLE, SNAP, SNAP_FLIPPED };
    struct Object {
        const char* id;
        float x, y;
        Kind kind = PLAIN;
    };
    struct Case {
        const char* name;
        std::vector<Object> objects;
        AlignedBox box;
        const char* id;  // the queried object; null for none
        // When set, a building no longer blocks but debris does. The building is still reported:
        // the lone house gives VALID with one collision. The land check stays in force, as the
        // last row shows.
        bool debrisOnly;
        // Empty for no guide. The corner decides, not the size: the 20 by 20 guide that starts at
        // (20, 20) accepts the 40 by 40 box starting there, while the guide at (0, 0) refuses it.
        std::optional<AlignedBox> guide;
        RESULT expected;
        // Length of the list the query fills. The queried object can be in it: "itself and
        // another" gives 2, while two shareable objects give 0 because neither is reported.
        size_t collisions;
        // Null means the query must log no warning at all.
        const char* warning;
    };
    // The box a 40 by 40 object at (20, 20) covers, so "self" lies exactly on it. An object at
    // (50, 50) covers 50 to 90 and overlaps it by 10 on each axis.
    const AlignedBox at20(20, 60, 20, 60);
    const Case cases[] = {
        {"free land", {}, at20, nullptr, false, {}, RESULT::VALID, 0, nullptr},
        {"only itself", {{"self", 20, 20}}, at20, "self", false, {}, RESULT::VALID, 1, nullptr},
        {"itself and another",
         {{"self", 20, 20}, {"other", 50, 50}},
         at20,
         "self",
         false,
         {},
         RESULT::INVALID,
         2,
         nullptr},
        {"another, no object queried",
         {{"other", 50, 50}},
         at20,
         nullptr,
         false,
         {},
         RESULT::INVALID,
         1,
         nullptr},
        {"debris only: a building",
         {{"house", 30, 30}},
         at20,
         nullptr,
         true,
         {},
         RESULT::VALID,
         1,
         nullptr},
        {"debris only: debris",
         {{"house", 30, 30}, {"rock", 50, 50, DEBRIS}},
         at20,
         nullptr,
         true,
         {},
         RESULT::INVALID,
         2,
         nullptr},
        {"shareable over shareable",
         {{"self", 20, 20, SHAREABLE}, {"path", 30, 30, SHAREABLE}},
         at20,
         "self",
         false,
         {},
         RESULT::VALID,
         0,
         nullptr},
        {"shareable over plain",
         {{"self", 20, 20, SHAREABLE}, {"house", 30, 30}},
         at20,
         "self",
         false,
         {},
         RESULT::INVALID,
         1,
         nullptr},
        {"snap, same flip",
         {{"self", 20, 20, SNAP}, {"fence", 30, 30, SNAP}},
         at20,
         "self",
         false,
         {},
         RESULT::INVALID,
         2,
         nullptr},
        {"snap, other flip",
         {{"self", 20, 20, SNAP}, {"fence", 30, 30, SNAP_FLIPPED}},
         at20,
         "self",
         false,
         {},
         RESULT::VALID,
         1,
         nullptr},
        {"guide at another corner",
         {},
         at20,
         nullptr,
         false,
         AlignedBox(0, 40, 0, 40),
         RESULT::INVALID,
         0,
         Simulation::INVALID_FOOTPRINT_AREA},
        {"guide at this corner",
         {},
         at20,
         nullptr,
         false,
         AlignedBox(20, 40, 20, 40),
         RESULT::VALID,
         0,
         nullptr},
        {"unbought land",
         {},
         AlignedBox(150, 190, 150, 190),
         nullptr,
         false,
         {},
         RESULT::INVALID,
         0,
         Simulation::AREA_NOT_PURCHASED},
        {"touching unbought land",
         {},
         AlignedBox(100, 140, 100, 140),
         nullptr,
         true,
         {},
         RESULT::INVALID,
         0,
         Simulation::AREA_NOT_PURCHASED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse names such as "self", and a world refuses a second object with the same
        // identity, so each row needs a new one.
        world_ = MakeWorld();
        // Set for every row, also when empty, so that a guide from one row can't decide the next.
        terrain_->FootprintGuide(c.guide);
        for (const Object& o : c.objects) {
            // Both footprints have the same size, so flipping an object leaves its box as it was
            // and the snap rows differ in the flip alone.
            auto blueprint =
                Print(o.kind == DEBRIS ? EntityType::DEBRIS : EntityType::BUILDING,
                      {{"footprint", BoxValue(40, 40)}, {"footprint.flip", BoxValue(40, 40)}});
            if (o.kind == SHAREABLE) blueprint->Invariable().SetItem("shareable_space", true);
            if (o.kind == SNAP || o.kind == SNAP_FLIPPED)
                blueprint->Invariable().SetItem("shareable_space_snap", true);
            Simulated& object = Add(blueprint, o.id, Vector2(o.x, o.y));
            if (o.kind == SNAP_FLIPPED) object.SetFlip(true);
        }
        // No step runs in this test, so the objects are filed in the scene by hand before the
        // query looks for them.
        world_->Scene()->OnUpdate(world_->GetSimulateds());
        // Drops what the setup logged; the warnings read below are then the query's own.
        log_.ClearLines();

        std::vector<Simulated*> collisions;
        const Identity id = c.id ? Identity(c.id) : Identity::Null();
        EXPECT_EQ(world_->PlacementQuery(c.box, collisions, id, c.debrisOnly), c.expected);
        EXPECT_EQ(collisions.size(), c.collisions);
        const auto warnings = log_.Texts(platform::LogLevel::Warning);
        // The whole list is compared, so a second warning beside the expected one fails the row
        // too.
        if (c.warning)
            EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        else
            EXPECT_TRUE(warnings.empty());
    }
    terrain_->FootprintGuide(std::nullopt);
}

// The overloads that take an object derive the box from where it stands. At x = 20 it is clear of
// the neighbour at x = 100; moved to x = 90 it reaches into it.
TEST_F(SimulationPlacementTest, AnObjectIsQueriedAtItsOwnBox) {
    Simulated& self = Building("self", Vector2(20, 20));
    Building("other", Vector2(100, 20));
    world_->Scene()->OnUpdate(world_->GetSimulateds());
    EXPECT_EQ(world_->PlacementQuery(self, false), RESULT::VALID);
    self.SetPosition(Vector2(90, 20));
    // The scene has to be updated after the move, so that the query meets the object at its new
    // place.
    world_->Scene()->OnUpdate(world_->GetSimulateds());
    std::vector<Simulated*> collisions;
    EXPECT_EQ(world_->PlacementQuery(self, collisions, false), RESULT::INVALID);
    // The object itself and its neighbour: as in the table, the queried object counts among the
    // collisions.
    EXPECT_EQ(collisions.size(), 2u);
}

using SimulationRegistryTest = test::SimulationFixture;

// Looks objects up by identity, by definition number and by number with entity type. The
// blueprints from Print have number 7 here, so the resident and the house share it, and only the
// type tells them apart; the shop is made with 9.
TEST_F(SimulationRegistryTest, LookupsByIdentityAndDefinition) {
    Simulated& nullNamed = Add(Print(EntityType::RESIDENT), Identity::kNullText, Vector2(10, 10));
    Simulated& house = Building("house", Vector2(20, 20));
    auto other = WorldBlueprints::Make(EntityType::BUILDING, 9, machine_, waiting_,
                                       {{"footprint", BoxValue(20, 20)}});
    Simulated& shop = Add(other, "shop", Vector2(100, 20));

    // Finds nothing although an object whose name is the null text has just been added: the null
    // identity stands for no object.
    EXPECT_EQ(world_->FindSimulated(Identity::Null()), nullptr);
    EXPECT_EQ(world_->FindSimulated(Identity("house")), &house);
    EXPECT_EQ(world_->FindSimulated(Identity("nobody")), nullptr);
    // An empty number matches no object rather than every one, and adding a type below doesn't
    // change that.
    EXPECT_EQ(world_->FindSimulated(std::optional<int32_t>()), nullptr);
    EXPECT_EQ(world_->FindSimulated(std::optional<int32_t>(7)), &nullNamed);  // list order
    EXPECT_EQ(world_->FindSimulated(7, EntityType::BUILDING), &house);
    EXPECT_EQ(world_->FindSimulated(9, EntityType::RESIDENT), nullptr);
    EXPECT_EQ(world_->FindSimulated(std::nullopt, EntityType::BUILDING), nullptr);
    EXPECT_EQ(world_->FindAllSimulateds(7, std::nullopt),
              (std::vector<Simulated*>{&nullNamed, &house}));
    EXPECT_EQ(world_->FindAllSimulateds(7, EntityType::BUILDING), std::vector<Simulated*>{&house});
    EXPECT_EQ(world_->FindAllSimulateds(9, std::nullopt), std::vector<Simulated*>{&shop});
}

// Draws waypoints at random and counts whose they are. Waypoints on unbought land must not come
// up, and with none on bought land the draw gives null, so callers have to check for it.
TEST_F(SimulationRegistryTest, RandomWaypointsComeOnlyFromBoughtLand) {
    Building("outside", Vector2(150, 150));
    EXPECT_EQ(world_->GetRandomWaypoint(), nullptr);

    Simulated& a = Building("a", Vector2(20, 20));
    Simulated& b = Building("b", Vector2(100, 20));
    world_->AddWaypoint(a);  // registered twice: still one waypoint for it
    // A fixed seed makes the counts the same on every run, so the tolerance below can't fail by
    // chance now and then.
    platform::Random::Shared().Seed(5);
    std::map<Simulated*, int> drawn;
    for (int i = 0; i < 2000; ++i) ++drawn[world_->GetRandomWaypoint()->sim];
    EXPECT_EQ(drawn.size(), 2u);
    // Two waypoints share 2000 draws, about 1000 each. Had the second registration of "a" added
    // another waypoint, the split would be near 1333 to 667, far outside the 100 allowed.
    EXPECT_NEAR(drawn[&a], 1000, 100);
    EXPECT_NEAR(drawn[&b], 1000, 100);

    // The list of bought waypoints is kept between draws: land bought since is seen, and so is
    // a waypoint that went.
    BuySectors(*terrain_, 2, {GridPosition(1, 1)});
    // The counts start afresh, so an owner seen earlier can't make up for one that is no longer
    // drawn. With three waypoints, 300 draws practically can't miss one.
    drawn.clear();
    for (int i = 0; i < 300; ++i) ++drawn[world_->GetRandomWaypoint()->sim];
    EXPECT_EQ(drawn.size(), 3u);
    world_->RemoveSimulated(*world_->FindSimulated(Identity("outside")));
    drawn.clear();
    for (int i = 0; i < 300; ++i) ++drawn[world_->GetRandomWaypoint()->sim];
    EXPECT_EQ(drawn.size(), 2u);

    // Removing an object takes its waypoint along. With both gone the draw is back to null, and
    // asking for a waypoint by name throws instead of returning null.
    world_->RemoveSimulated(a);
    world_->RemoveSimulated(b);
    EXPECT_EQ(world_->GetRandomWaypoint(), nullptr);
    EXPECT_THROW(world_->Waypoint().Get("a"), KeyNotFoundException);
}

// Covers both ways a worker gets its starting place: without a spawner in the world it appears at
// the building, otherwise at the spawner nearest to the building.
TEST_F(SimulationRegistryTest, WorkersStartAtTheNearestSpawnerOrAtTheBuilding) {
    auto worker = Print(EntityType::WORKER);
    // SpawnWorker gets its entity from this factory, so the blueprint must be registered under the
    // worker's key before the first spawn.
    entities_->factory.Register(Simulation::WORKER, std::make_shared<EntityCtor>(worker));
    // The point of interest is an offset from the building's position: (60, 60) plus (5, -5) gives
    // the (65, 55) expected below.
    Simulated& building =
        Building("site", Vector2(60, 60), 40, 40, {{"point_of_interest", PointValue(5, -5)}});

    // No spawner: at the building's point of interest, and the building is told.
    std::shared_ptr<Simulated> first = world_->SpawnWorker(building);
    EXPECT_EQ(first->Position(), Vector2(65, 55));
    // The drawing pass blends from the previous position to the current one. With both equal the
    // worker shows up in place and doesn't slide in from elsewhere.
    EXPECT_EQ(first->PreviousPosition(), Vector2(65, 55));
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Action(), waiting_.get());
    // Sending only queues a command. Routing moves it into the building's own list, where it can
    // be looked at without running a step.
    world_->Router().Route();
    ASSERT_EQ(building.Commands().size(), 1u);
    const CommandPtr& spawn = building.Commands().front();
    EXPECT_EQ(spawn->Type(), Command::TYPE::SPAWN);
    EXPECT_EQ(spawn->Sender(), Identity::Null());
    EXPECT_EQ(spawn->Item("blueprint").AsString(), "worker_0");

    // Two spawners as near as each other: the first registered wins; a nearer one replaces it.
    const WorldBlueprints::Entries spawner = {{"worker_spawner", true}};
    // Seen from the building at (60, 60), both stand 40 away, so only the order of registration
    // can decide. The one called "near" is 10 away and wins by distance.
    Simulated& east = Building("east", Vector2(100, 60), 20, 20, spawner);
    Building("north", Vector2(60, 100), 20, 20, spawner);
    EXPECT_EQ(world_->GetClosestWorkerSpawner(building.Position()), &east);
    EXPECT_EQ(world_->SpawnWorker(building)->Position(), Vector2(100, 60));
    Simulated& near = Building("near", Vector2(70, 60), 20, 20, spawner);
    EXPECT_EQ(world_->GetClosestWorkerSpawner(building.Position()), &near);
    // Unregisters the spawner while its building stays in the world; the search then falls back to
    // the first of the two equal ones.
    world_->TryWorkerSpawnerCleanup(near.Id());
    EXPECT_EQ(world_->GetClosestWorkerSpawner(building.Position()), &east);
    EXPECT_EQ(building.Commands().size(), 1u);  // no second SPAWN once spawners exist
}

// Gives each walker a route, a running search or both goal and neither, resets the paths for one
// box and checks who restarts. A restart needs a goal, and either a search still running or a
// route with a cell in the box beyond the cursor. Cells already passed, and the one at the cursor,
// don't count.
TEST_F(SimulationRegistryTest, APathResetRestartsOnlyTheRoutesThatCrossTheBox) {
    // The box covers cells rows 2..3, columns 2..3.
    const AlignedBox box(45, 75, 45, 75);
    struct Case {
        const char* name;
        std::vector<GridPosition> cells;  // from the start
        // Begin puts the cursor on the first cell. One Next in the route (0, 0), (3, 3), (4, 6)
        // moves it to (3, 3), which lies in the box but no longer ahead.
        int cursor;                       // cells passed (Next calls)
        bool searching;
        bool goal;
        bool restarts;
    };
    const Case cases[] = {
        {"crossing ahead", {{0, 0}, {1, 1}, {2, 2}, {3, 5}}, 0, false, true, true},
        {"crossing only behind", {{2, 2}, {2, 5}, {1, 6}}, 1, false, true, false},
        {"crossing at the cursor only", {{0, 0}, {3, 3}, {4, 6}}, 1, false, true, false},
        {"elsewhere", {{0, 6}, {1, 6}, {2, 6}}, 0, false, true, false},
        {"finished", {{2, 2}, {3, 3}}, 2, false, true, false},
        {"crossing without a goal", {{0, 0}, {2, 2}}, 0, false, false, false},
        {"searching", {}, 0, true, true, true},
        {"searching without a goal", {}, 0, true, false, false},
    };
    // The original objects are kept so that the checks can tell an untouched route or search from
    // a new one by its pointer.
    std::vector<std::shared_ptr<Route>> routes;
    std::vector<std::shared_ptr<TerrainPathing>> searches;
    for (const Case& c : cases) {
        Simulated& walker = Add(Print(EntityType::RESIDENT), c.name, Vector2(10, 10));
        std::shared_ptr<Route> route;
        if (!c.cells.empty()) {
            route = std::make_shared<Route>();
            // A Path is filled from the goal back to the start, hence the reverse loop over cells
            // listed from the start.
            for (auto cell = c.cells.rbegin(); cell != c.cells.rend(); ++cell) route->Add(*cell);
            route->Begin();
            for (int i = 0; i < c.cursor; ++i) route->Next();
            walker.Variable().SetItem("path", Value::FromObject(route));
        }
        std::shared_ptr<TerrainPathing> search;
        if (c.searching) {
            // This search heads for another place than "pathGoal", so a restarted one can be
            // recognised by its goal, (5, 1).
            search = world_->CreatePathing(Vector2(10, 10), Vector2(200, 10));
            walker.Variable().SetItem("pathing", Value::FromObject(search));
        }
        if (c.goal)
            walker.Variable().SetItem("pathGoal",
                                      Value::FromObject(std::make_shared<GridPosition>(5, 1)));
        routes.push_back(route);
        searches.push_back(search);
    }

    world_->ResetAllAffectedPaths(box);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Simulated& walker = *world_->FindSimulated(Identity(c.name));
        // Both stay null when the walker has no such variable, and a null value reads as a null
        // pointer. That lets rows without a route or search be compared with the null kept for
        // them.
        Value pathing, path;
        walker.Variable().TryGetValue("pathing", pathing);
        walker.Variable().TryGetValue("path", path);
        if (c.restarts) {
            auto search = pathing.AsObject<TerrainPathing>();
            // Must stop the test here, since the search is dereferenced two lines on.
            ASSERT_NE(search, nullptr);
            EXPECT_NE(search, searches[i]);
            EXPECT_EQ(search->Goal(), GridPosition(5, 1));
            // The old route is dropped with the restart, so the walker can't go on along cells
            // that may now be blocked.
            EXPECT_TRUE(path.IsNull());
        } else {
            EXPECT_EQ(pathing.AsObject<TerrainPathing>(), searches[i]);
            EXPECT_EQ(path.AsObject<Route>(), routes[i]);
        }
    }
}

// While a batch is alive, resets are collected and not carried out. Batches nest: the end of the
// inner one must release nothing, and the end of the outer one handles every box collected,
// whether it came in during the inner batch or after it.
TEST_F(SimulationRegistryTest, ABatchHoldsItsPathResetsUntilTheLastOneEnds) {
    // Routes through cells (row 2, column 2) and (row 5, column 5), and one through neither.
    const std::pair<const char*, GridPosition> walkers[] = {
        {"first", {2, 2}}, {"second", {5, 5}}, {"neither", {0, 6}}};
    std::vector<std::shared_ptr<Route>> routes;
    for (const auto& [name, through] : walkers) {
        Simulated& walker = Add(Print(EntityType::RESIDENT), name, Vector2(10, 10));
        auto route = std::make_shared<Route>();
        route->Add(through);
        // Added last, so it is the start; the cell that matters lies ahead of the cursor and can
        // trigger a restart.
        route->Add(GridPosition(0, 0));
        route->Begin();
        walker.Variable().SetItem("path", Value::FromObject(route));
        walker.Variable().SetItem("pathGoal",
                                  Value::FromObject(std::make_shared<GridPosition>(6, 6)));
        routes.push_back(route);
    }
    auto pathOf = [&](const char* name) {
        Value path;
        world_->FindSimulated(Identity(name))->Variable().TryGetValue("path", path);
        return path.AsObject<Route>();
    };
    {
        Simulation::PathResetBatch outer(*world_);
        {
            Simulation::PathResetBatch inner(*world_);
            // With cells of 20 units, 45 to 55 falls in row 2, column 2, and the box below, 105 to
            // 115, in row 5, column 5. Each box therefore meets one of the routes.
            world_->ResetAllAffectedPaths(AlignedBox(45, 55, 45, 55));
        }
        world_->ResetAllAffectedPaths(AlignedBox(105, 115, 105, 115));
        // Still inside the outer batch, so all three walkers must hold the very routes they were
        // given.
        for (size_t i = 0; i < std::size(walkers); ++i)
            EXPECT_EQ(pathOf(walkers[i].first), routes[i]) << walkers[i].first;
    }
    EXPECT_EQ(pathOf("first"), nullptr);
    EXPECT_EQ(pathOf("second"), nullptr);
    EXPECT_EQ(pathOf("neither"), routes[2]);
    Value pathing;
    EXPECT_TRUE(
        world_->FindSimulated(Identity("second"))->Variable().TryGetValue("pathing", pathing));
}

// A "path" variable must hold a route. Other content isn't taken for a missing path but throws, so
// whoever writes the variable has to keep to that type.
TEST_F(SimulationRegistryTest, APathVariableThatIsNoRouteIsACastError) {
    Simulated& walker = Add(Print(EntityType::RESIDENT), "walker");
    walker.Variable().SetItem("path", Value("north"));
    EXPECT_THROW(world_->ResetAllAffectedPaths(AlignedBox(0, 40, 0, 40)), InvalidCastException);
}

// The whitelists count: each entry needs as many removals as additions, and one removal too many
// throws. Objects and expansion slots are kept apart, and an empty list restricts nothing.
TEST_F(SimulationRegistryTest, WhitelistsCountAndExpansionAllowancesStandApart) {
    Simulated& house = Building("house", Vector2(20, 20));
    Simulated& shop = Add(WorldBlueprints::Make(EntityType::BUILDING, 9, machine_, waiting_,
                                                {{"footprint", BoxValue(20, 20)}}),
                          "shop", Vector2(100, 20));
    const std::vector<Simulated*> both = {&house, &shop};

    // Expansion allowances alone leave objects unrestricted but refuse other slots.
    world_->WhitelistExpansion(-2147483647 - 1);
    EXPECT_FALSE(world_->Whitelisted());
    std::vector<Simulated*> list = both;
    // Filters the list in place; with no object whitelisted it comes back unchanged.
    world_->WhitelistSimulateds(list);
    EXPECT_EQ(list, both);
    EXPECT_FALSE(world_->CheckExpansionAllowed(3));
    EXPECT_TRUE(world_->CheckExpansionAllowed(-2147483647 - 1));

    // Added twice and removed once, definition 9 is still listed, so the filter keeps the shop and
    // drops the house, whose number is 7. The second removal empties the list, and the third
    // throws.
    world_->WhitelistSimulated(9);
    world_->WhitelistSimulated(9);
    world_->UnWhitelistSimulated(9);
    list = both;
    world_->WhitelistSimulateds(list);
    EXPECT_EQ(list, std::vector<Simulated*>{&shop});
    world_->UnWhitelistSimulated(9);
    EXPECT_FALSE(world_->Whitelisted());
    EXPECT_THROW(world_->UnWhitelistSimulated(9), KeyNotFoundException);

    // An object can also be listed by identity, which then shuts out the others just as a
    // definition does.
    world_->WhitelistSimulated(house.Id());
    EXPECT_TRUE(world_->CheckWhitelist(house));
    EXPECT_FALSE(world_->CheckWhitelist(shop));
    world_->UnWhitelistSimulated(house.Id());
    EXPECT_THROW(world_->UnWhitelistSimulated(house.Id()), KeyNotFoundException);

    // This was the last allowance, so slot 3, refused above, is open again.
    world_->UnWhitelistExpansion(-2147483647 - 1);
    EXPECT_TRUE(world_->CheckExpansionAllowed(3));
    EXPECT_THROW(world_->UnWhitelistExpansion(3), KeyNotFoundException);
}

}  // namespace
}  // namespace town
