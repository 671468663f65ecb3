// The scene quadtree with 2000 objects on 12 x 12 sectors (1440 x 1440 world units), 10% of them
// walking each step, against a linear scan over the same objects and Boost.Geometry's R*-tree
// (for context). Operations: one step's refiling (OnUpdate), 100 tap rays (Find with a ray) and
// 100 placement checks (FindPlacementBlockers). All three answer the same before timing.
#include "world/grid/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../tests/support/GroundTerrain.h"
#include "BareObjects.h"
#include "TempGameFolder.h"
#include "TimesReporter.h"
#include "content/Blueprint.h"
#include "foundation/Dictionary.h"
#include "platform/engine/Ray.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace {

using namespace town;
using platform::Ray;
using platform::Vector2;
using platform::Vector3;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using BSegment = bg::model::segment<BPoint>;
using RValue = std::pair<BBox, size_t>;
using RTree = bgi::rtree<RValue, bgi::rstar<16>>;

// Compares three ways of finding objects in a town: the scene's quadtree, a plain scan and an
// R-tree, each over the same seeded objects. The update benchmark builds a town of its own and
// walks it, while the two query benchmarks share one that stays still and is cross-checked on
// first use. Queries are generated once, so each index answers the same taps and boxes. main
// registers every pairing of operation and index under a composed name, and the reporter looks the
// times up by that name to print ratios.
constexpr int32_t kSectors = 12;
constexpr float kWorld = kSectors * 120.0f;
constexpr int kObjects = 2000;
constexpr int kQueries = 100;

// A 12 x 12-sector terrain read from a description; only its world extent matters here.
struct Ground {
    // Declared before the terrain, so the folder exists when the constructor ships the atlas and
    // outlives the terrain on destruction.
    bench::TempGameFolder folder{"town-scene"};
    std::unique_ptr<Terrain> terrain;

    Ground() {
        folder.Ship("Terrain/terrainsheet.txt", test::kEmptyTerrainAtlas);
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        terrain = std::make_unique<Terrain>(0, nullptr);
        auto description = std::make_shared<Dictionary>();
        description->Set("max_width", kSectors);
        description->Set("max_height", kSectors);
        description->Set("background_terrain", 1);
        terrain->LoadTerrain(description);
    }
};

Ground& TheGround() {
    static Ground ground;
    return ground;
}

// The two box types order their arguments differently: AlignedBox is built from xmin, xmax, ymin,
// ymax, while Boost wants the lower corner and then the upper one.
BBox ToBoost(const AlignedBox& b) { return BBox(BPoint(b.xmin, b.ymin), BPoint(b.xmax, b.ymax)); }

// 2000 seeded objects: four in five are buildings of 1 to 4 tiles a side (placement blockers
// that never move), the rest residents of half a tile, every other one of which walks. All
// three indexes are built over them.
struct Town {
    // The objects are built on this simulation, so it is declared first and destroyed last. The
    // scene is declared after the objects and is gone before them.
    Simulation world;
    std::vector<std::unique_ptr<Simulated>> objects;
    // Indexes into objects. Every tenth object moves, 200 in all, and as each multiple of 10 is
    // also a multiple of 5 they are all residents; the blockers stay put.
    std::vector<size_t> movers;
    std::vector<bool> blocker;
    std::unique_ptr<Scene> scene;
    // Raw pointers into objects. They stay valid as that vector grows, because only the
    // unique_ptrs move and not the objects they own.
    std::vector<Simulated*> blockers;  // the linear scan's list
    RTree rtree;
    std::vector<BBox> indexed;  // what the R-tree holds for each object
    // Seeded apart from the layout, so each new Town repeats the same walk and the three update
    // benchmarks move their objects alike.
    std::mt19937 walk{7};

    Town() {
        std::mt19937 random(20240611);
        // The largest building side is 80 units, so a corner below 1440 - 80 = 1360 keeps every
        // footprint inside the world.
        std::uniform_real_distribution<float> where(0.0f, kWorld - 80.0f);
        for (int i = 0; i < kObjects; ++i) {
            const bool building = i % 5 != 0;
            // The remainder is 0 to 3, so a side is 20, 40, 60 or 80 units.
            const float w = building ? 20.0f * static_cast<float>(1 + random() % 4) : 10.0f;
            const float h = building ? 20.0f * static_cast<float>(1 + random() % 4) : 10.0f;
            Blueprint blueprint;
            bench::MakeBareObject(blueprint, 1);
            blueprint.Invariable().SetItem(
                "footprint", Value::FromObject(std::make_shared<AlignedBox>(0.0f, w, 0.0f, h)));
            auto core = std::make_shared<CoreEntity>(Identity("o" + std::to_string(i)), blueprint);
            if (building) EntityDecorator::Make<StructureDecorator>(*core);
            const Vector2 position(where(random), where(random));
            objects.push_back(std::make_unique<Simulated>(world, core, position));
            objects.back()->SetUseFootprintIntersection(true);
            blocker.push_back(building);
            if (building) blockers.push_back(objects.back().get());
            if (i % 10 == 0) movers.push_back(static_cast<size_t>(i));
        }
        scene = std::make_unique<Scene>(*TheGround().terrain, 5);
        for (auto& object : objects) scene->Add(*object);
        scene->OnUpdate(objects);
        for (size_t i = 0; i < objects.size(); ++i) {
            // Slot i of indexed, objects and blocker describes the same object, and i is also the
            // value stored in the tree. The lookups rely on these staying in step.
            indexed.push_back(ToBoost(objects[i]->Box()));
            rtree.insert(RValue(indexed[i], i));
        }
    }

    // One step's walk: every mover takes a seeded step of up to 4 units each way.
    void Walk() {
        std::uniform_real_distribution<float> step(-4.0f, 4.0f);
        for (size_t i : movers) {
            Vector2 p = objects[i]->Position() + Vector2(step(walk), step(walk));
            // A resident is 10 units wide, so the position stops at 1430 to keep its box inside
            // the world: a step from 1428 to 1431.5 is pulled back to 1430.
            p.x = std::clamp(p.x, 0.0f, kWorld - 10.0f);
            p.y = std::clamp(p.y, 0.0f, kWorld - 10.0f);
            objects[i]->SetPosition(p);
        }
    }

    // The R-tree's refiling: the same scan for changed boxes as the quadtree's.
    void UpdateRTree() {
        for (size_t i = 0; i < objects.size(); ++i) {
            const AlignedBox& b = objects[i]->Box();
            const BBox now = ToBoost(b);
            if (bg::equals(now, indexed[i])) continue;
            // The tree finds an entry to remove by its stored value, so the old box must be used
            // here and overwritten only afterwards. Removing with the new box would leave the
            // stale entry in place.
            rtree.remove(RValue(indexed[i], i));
            indexed[i] = now;
            rtree.insert(RValue(now, i));
        }
    }

    // Flattens the ray to the segment between its origin and its ground hit, and runs the cheap
    // box test before the exact ray test. A ray that misses the ground gives an empty result, as
    // the list is cleared first.
    void LinearFind(const Ray& ray, std::vector<Simulated*>& results) const {
        results.clear();
        Vector3 hit;
        if (!Terrain::ComputeIntersection(ray, hit)) return;
        const Vector2 first(ray.origin.x, ray.origin.y), second(hit.x, hit.y);
        for (const auto& object : objects) {
            if (AlignedBox::Intersects(object->Box(), first, second) && object->Intersects(ray))
                results.push_back(object.get());
        }
        std::sort(results.begin(), results.end(), Scene::DistanceCompare(first));
    }
    // Walks only the buildings, so no residents need filtering out here.
    void LinearBlockers(const AlignedBox& box, std::vector<Simulated*>& results) const {
        results.clear();
        for (Simulated* object : blockers) {
            if (AlignedBox::Intersects(object->Box(), box)) results.push_back(object);
        }
    }

    // The tree query only narrows the field. Candidates then pass the same box and ray tests as in
    // the linear scan, so that both accept the same objects. The scratch list comes from the
    // caller, so its capacity is reused between queries.
    void RTreeFind(const Ray& ray, std::vector<Simulated*>& results,
                   std::vector<RValue>& candidates) const {
        results.clear();
        Vector3 hit;
        if (!Terrain::ComputeIntersection(ray, hit)) return;
        const Vector2 first(ray.origin.x, ray.origin.y), second(hit.x, hit.y);
        candidates.clear();
        rtree.query(bgi::intersects(BSegment(BPoint(first.x, first.y), BPoint(second.x, second.y))),
                    std::back_inserter(candidates));
        for (const RValue& value : candidates) {
            Simulated* object = objects[value.second].get();
            if (AlignedBox::Intersects(object->Box(), first, second) && object->Intersects(ray))
                results.push_back(object);
        }
        std::sort(results.begin(), results.end(), Scene::DistanceCompare(first));
    }
    void RTreeBlockers(const AlignedBox& box, std::vector<Simulated*>& results,
                       std::vector<RValue>& candidates) const {
        results.clear();
        candidates.clear();
        rtree.query(bgi::intersects(ToBoost(box)), std::back_inserter(candidates));
        for (const RValue& value : candidates) {
            // The tree holds residents too, so each candidate needs the blocker flag checked as
            // well as the box.
            if (blocker[value.second] && AlignedBox::Intersects(objects[value.second]->Box(), box))
                results.push_back(objects[value.second].get());
        }
    }
};

// Seeded taps (a camera ray slanting down onto a ground point) and placement boxes of 2 to 4
// tiles a side, both anywhere in the world.
struct Queries {
    std::vector<Ray> rays;
    std::vector<AlignedBox> boxes;

    Queries() {
        std::mt19937 random(99);
        std::uniform_real_distribution<float> where(0.0f, kWorld);
        for (int i = 0; i < kQueries; ++i) {
            const Vector3 ground(where(random), where(random), 0.0f);
            // The direction is (0, 400, -600), so the ray reaches z = 0 exactly at the ground
            // point. For ground (300, 500, 0) the origin is (300, 100, 600), and the flattened
            // segment is 400 units long along y.
            const Vector3 origin = ground + Vector3(0.0f, -400.0f, 600.0f);
            rays.emplace_back(origin, ground - origin);
            const float side = 20.0f * static_cast<float>(2 + random() % 3);
            const float x = where(random), y = where(random);
            // Only the lower corner is kept within the world; a box starting near the edge may
            // reach up to 80 units past it.
            boxes.emplace_back(x, x + side, y, y + side);
        }
    }
};

const Queries& TheQueries() {
    static Queries queries;
    return queries;
}

// The still town that the query benchmarks share, checked once: every index gives the same
// objects (ties in distance may come in any order, so picks compare as sets).
Town& TheTown() {
    // Nothing may walk this town, as the benchmarks using it run one after another on the same
    // state. The check runs in the first caller's setup, before its timed loop.
    static Town town;
    static bool checked = false;
    if (!checked) {
        checked = true;
        std::vector<Simulated*> a, b, c;
        std::vector<RValue> scratch;
        size_t picks = 0, blocks = 0;
        for (int i = 0; i < kQueries; ++i) {
            town.scene->Find(TheQueries().rays[i], a);
            town.LinearFind(TheQueries().rays[i], b);
            town.RTreeFind(TheQueries().rays[i], c, scratch);
            picks += a.size();
            // Sorting by pointer removes the order of the answers from the comparison, while a
            // missing, extra or repeated object still shows. A mismatch is only printed; the
            // benchmarks run on.
            for (auto* list : {&a, &b, &c}) std::sort(list->begin(), list->end());
            if (a != b || a != c) std::fprintf(stderr, "tap %d: the indexes disagree\n", i);
            town.scene->FindPlacementBlockers(TheQueries().boxes[i], a);
            town.LinearBlockers(TheQueries().boxes[i], b);
            town.RTreeBlockers(TheQueries().boxes[i], c, scratch);
            blocks += a.size();
            for (auto* list : {&a, &b, &c}) std::sort(list->begin(), list->end());
            if (a != b || a != c) std::fprintf(stderr, "box %d: the indexes disagree\n", i);
        }
        // The totals show whether the queries hit anything, since three empty answers would also
        // agree.
        std::printf("checked: %zu picks and %zu blockers over %d taps and boxes\n", picks, blocks,
                    kQueries);
    }
    return town;
}

// The order must match kIndexNames: main casts a loop counter to this type and uses the same
// counter to pick the name.
enum class Index { Quadtree, LinearScan, BoostRTree };

// The walk is inside the timed loop for every index. The linear scan reads the boxes live and has
// nothing to refile, so its time is that of the walk alone.
void BM_OnUpdate(benchmark::State& state, Index index) {
    Town town;  // its own, since it walks
    for (auto _ : state) {
        town.Walk();
        if (index == Index::Quadtree) town.scene->OnUpdate(town.objects);
        if (index == Index::BoostRTree) town.UpdateRTree();
        benchmark::ClobberMemory();
    }
    // Counts all 2000 objects per iteration, not just the 200 that walk, because refiling looks at
    // each one for a change.
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// One iteration is all 100 taps, so the reported time is per batch and the item rate is per tap.
// The result lists live outside the loop to keep their capacity.
void BM_FindRay(benchmark::State& state, Index index) {
    Town& town = TheTown();
    const Queries& queries = TheQueries();
    std::vector<Simulated*> results;
    std::vector<RValue> scratch;
    for (auto _ : state) {
        for (const Ray& ray : queries.rays) {
            if (index == Index::Quadtree) town.scene->Find(ray, results);
            if (index == Index::LinearScan) town.LinearFind(ray, results);
            if (index == Index::BoostRTree) town.RTreeFind(ray, results, scratch);
            benchmark::DoNotOptimize(results.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_FindPlacementBlockers(benchmark::State& state, Index index) {
    Town& town = TheTown();
    const Queries& queries = TheQueries();
    std::vector<Simulated*> results;
    std::vector<RValue> scratch;
    for (auto _ : state) {
        for (const AlignedBox& box : queries.boxes) {
            if (index == Index::Quadtree) town.scene->FindPlacementBlockers(box, results);
            if (index == Index::LinearScan) town.LinearBlockers(box, results);
            if (index == Index::BoostRTree) town.RTreeBlockers(box, results, scratch);
            benchmark::DoNotOptimize(results.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

const char* const kIndexNames[] = {"Quadtree", "LinearScan", "BoostRTree"};
// The order must match the functions array in main, which is indexed by the same counter.
const char* const kOperations[] = {"OnUpdate", "FindRay", "FindPlacementBlockers"};

// The console output plus a closing line per operation: each index's time and the linear
// scan's and the R-tree's time over the quadtree's.
class RatioReporter : public bench::TimesReporter {
  public:
    // The base class finishes first, so the ratio lines come after its output.
    void Finalize() override {
        TimesReporter::Finalize();
        const char* unit = Unit().c_str();
        for (const char* op : kOperations) {
            double t[3] = {0, 0, 0};
            bool all = true;
            for (int i = 0; i < 3; ++i) {
                // The name must be composed exactly as main registers it. An operation lacking any
                // of its three times, for instance when a filter left one out, gets no line.
                const std::optional<double> found =
                    Time(std::string("BM_") + kIndexNames[i] + "/" + op);
                if (found)
                    t[i] = *found;
                else
                    all = false;
            }
            if (!all) continue;
            // Ratios are over the quadtree's time, so above 1 means the quadtree was faster: 2.0
            // against a linear 10.0 prints x5.00.
            std::printf("%s: quadtree %.1f %s, linear %.1f %s (x%.2f), R-tree %.1f %s (x%.2f)\n",
                        op, t[0], unit, t[1], unit, t[1] / t[0], t[2], unit, t[2] / t[0]);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    using Function = void (*)(benchmark::State&, Index);
    const Function functions[] = {BM_OnUpdate, BM_FindRay, BM_FindPlacementBlockers};
    // The operation is the outer loop, so the three indexes of one operation are registered next
    // to each other.
    for (int op = 0; op < 3; ++op) {
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string("BM_") + kIndexNames[i] + "/" + kOperations[op];
            benchmark::RegisterBenchmark(name.c_str(), functions[op], static_cast<Index>(i))
                ->Unit(benchmark::kMicrosecond);
        }
    }
    RatioReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
