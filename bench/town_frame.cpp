// The whole frame of a large town built from the demo content's kinds: 600 buildings, 100 of
// their residents walking, 1,100 debris, 200 paved tiles and the expansion sign (about 2,000
// objects) on a land of 20 x 20 sectors, loaded as the own town and seen whole by one camera.
// Each frame runs the engine's passes, the frame renderer with the null renderer, Animate and
// Simulate: p50 and p99 per part and in total, and the allocations of the render part. Beside
// it, in the same run, a bare loop over a flat array of the same drawn things doing the same
// transforms, view volume tests, sort and screen rectangles: the floor this engine cannot beat.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/gamestate/replay/LargeTown.h"
#include "../tests/support/TestTown.h"
#include "CountedAllocations.h"
#include "TimesReporter.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Player.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Screen.h"
#include "platform/services/FileSystem.h"
#include "presentation/KXCamera.h"
#include "session/LayerHooks.h"
#include "world/simulation/Simulated.h"

namespace {

using namespace town;
using namespace town::platform;
using Clock = std::chrono::steady_clock;

constexpr const char* kPlayer = "bench-player";
constexpr int kBuildings = 600;
constexpr int kResidents = 100;
constexpr int kDebris = 1100;
constexpr int kPaths = 200;
constexpr int kFrames = 2000;

double Micros(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double At(std::vector<double> times, double q) {
    std::sort(times.begin(), times.end());
    return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))];
}

std::string Label(const char* kind, int i) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-%s-%012d", kind, i);
    return text;
}

constexpr int kSectors = 20;  // the land: 20 x 20 sectors of 120 units
constexpr int kCell = 80;     // a building (60 units) and a lane of one tile
constexpr int kCells = kSectors * 120 / kCell;

// A data folder whose patched sheets give the demo terrain a land of kSectors x kSectors
// sectors: all but the last column bought (slot 1), the last column for sale (slot 2, the
// expansion sign). Removed at the end.
struct LandFolder {
    std::filesystem::path root;

    LandFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "town-frame-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        root = pattern;
        const std::filesystem::path sheets = root / "Contents/Spreadsheets";
        std::filesystem::create_directories(sheets);
        const std::string last = std::to_string(kSectors - 1);
        const std::string all = std::to_string(kSectors);
        std::ofstream(sheets / "Terrain.csv")
            << "i_id,i_expansion gold costs,i_max width,i_max height,i_background terrain did,"
               "i_camera frame x min,i_camera frame x max,i_camera frame y min,"
               "i_camera frame y max,i_camera color r,i_camera color g,i_camera color b,"
               "i_camera alpha,i_expansion gold cost 1,i_expansion gold cost 2,"
               "i_expansion gold cost 3\ni,i,i,i,i,i,i,i,i,i,i,i,i,i,i,i\n0,3,"
            << all << "," << all << ",4,0," << last << ",0," << last
            << ",120,180,90,255,500,1500,4000\n";
        std::ofstream slots(sheets / "TerrainSlots.csv");
        slots << "i_id,i_did,i_sector row,i_sector column,i_cost multiplier,i_row,i_column,"
                 "i_is boardwalk,i_cost jelly,i_cost gold,s_outline corner 1,s_outline corner 2,"
                 "s_outline corner 3,s_outline corner 4,s_required slots\n"
                 "i,i,i,i,i,i,i,i,i,i,s,s,s,s,s\n";
        int id = 0;
        for (int row = 0; row < kSectors; ++row) {
            for (int col = 0; col < kSectors; ++col) {
                const bool sale = col == kSectors - 1;
                slots << id++ << "," << (sale ? 2 : 1) << "," << row << "," << col << ",1,"
                      << (sale ? "60," + std::to_string(6 * kSectors - 3) : std::string("5,5"))
                      << ",0,-1,-1,"
                      << (sale ? "0|" + last + ",0|" + all + "," + all + "|" + all + "," + all +
                                     "|" + last + ",1"
                               : "0|0,0|" + last + "," + all + "|" + last + "," + all + "|0,n/a")
                      << "\n";
            }
        }
    }
    ~LandFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// The demo town at the end of its day on that land: every building copied in turn (each copy
// with a copy of its resident) and debris of both kinds, four to a cell, on a grid of cells
// with lanes between them, and two paved lanes.
std::string LargeTownGame() {
    const std::optional<std::string> text =
        FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) + "/" + test::LargeTown::kBase);
    const DictPtr state = Json::Parse(text.value_or("{}")).AsDictionary();
    const DictPtr farm = state->Get("farm").AsDictionary();
    const ListPtr baseBuildings = farm->Get("buildings").AsList();
    const ListPtr baseUnits = farm->Get("units").AsList();
    const ListPtr buildings = List::Create();
    const ListPtr units = List::Create();
    const ListPtr debris = List::Create();
    const ListPtr pavement = List::Create();
    auto at = [](const DictPtr& entry, int cell, int dx, int dy) {
        entry->Set("x", 20 + kCell * (cell % kCells) + dx);
        entry->Set("y", 20 + kCell * (cell / kCells) + dy);
    };
    int cell = 0;
    for (int i = 0; i < kBuildings; ++i, ++cell) {
        const Value& base = baseBuildings->Get(static_cast<size_t>(i) % baseBuildings->Count());
        const std::string baseLabel = base.AsDictionary()->Get("label").AsString();
        DictPtr copy = Json::Parse(Json::Write(base)).AsDictionary();
        const std::string home = Label("8000", i);
        copy->Set("label", home);
        at(copy, cell, 0, 0);
        buildings->Add(Value(copy));
        for (const Value& unit : *baseUnits) {
            if (unit.AsDictionary()->Get("residence").AsString() != baseLabel) continue;
            if (static_cast<int>(units->Count()) == kResidents) break;
            DictPtr resident = Json::Parse(Json::Write(unit)).AsDictionary();
            resident->Set("label", Label("9000", static_cast<int>(units->Count())));
            resident->Set("residence", home);
            units->Add(Value(resident));
        }
    }
    for (int i = 0; i < kDebris; ++i) {
        DictPtr rock = Dictionary::Create();
        rock->Set("did", i % 2 == 0 ? 301 : 302);
        rock->Set("label", Label("a000", i));
        at(rock, cell, 40 * (i % 2), 40 * (i / 2 % 2));
        if (i % 4 == 3) ++cell;
        debris->Add(Value(rock));
    }
    // The lanes below the first two rows of cells.
    for (int i = 0; i < kPaths; ++i) {
        DictPtr tile = Dictionary::Create();
        tile->Set("col", i % (kPaths / 2));
        tile->Set("row", 4 + 4 * (i / (kPaths / 2)));
        pavement->Add(Value(tile));
    }
    farm->Set("buildings", Value(buildings));
    farm->Set("units", Value(units));
    farm->Set("debris", Value(debris));
    farm->Set("pavement", Value(pavement));
    return Json::Write(Value(state));
}

// The loaded town with one camera that sees all of it along the game's view direction.
struct Town {
    LandFolder land;
    std::unique_ptr<test::TestTown> town;
    SceneObjectPtr eye;
    int64_t frame = 0;
    size_t objects = 0;

    Town() {
        Screen::SetResolution(1136, 640);
        // Started as the player starts it, offline on the player's device.
        town = std::make_unique<test::TestTown>(0.1, test::LargeTown::kClock, 11, nullptr,
                                                std::vector<std::string>{}, land.root.string(),
                                                true, std::nullopt, kPlayer);
        FileSystem::CreateDirectory(Player::CACHE_ROOT() + kPlayer);
        FileSystem::WriteFileAtomic(*Player::PlayerCacheFile(kPlayer, "game.json"),
                                    LargeTownGame());
        FileSystem::WriteFileAtomic(*Player::PlayerCacheFile(kPlayer, "actions.json"), "");
        town->PlayTown();
        objects = town->World()->GetSimulateds().size();
        std::optional<Bounds> all;
        for (const Renderer* r : Renderer::Registered()) {
            if (!r->isActiveAndEnabled()) continue;
            if (std::optional<Bounds> b = r->WorldBounds()) {
                if (all)
                    all->Encapsulate(*b);
                else
                    all = b;
            }
        }
        const Vector3 direction = KXCamera::CameraDirectionDefinition().normalized();
        const Bounds seen = all.value_or(Bounds(Vector3::zero, Vector3(100, 100, 100)));
        const float distance = seen.extents.magnitude() * 2.0f + 10.0f;
        eye = SceneGraph::Current()->CreateObject("Eye");
        eye->transform().SetPosition(seen.center - direction * distance);
        eye->transform().LookAt(seen.center, KXCamera::CameraUp());
        auto camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = distance * 2.0f;
        camera->orthographicSize = seen.extents.magnitude();
        // Drawing is timed on its own: the engine's render stage is the frame renderer alone.
        town->Host().engine().SetRenderStage([this](SceneGraph& scene) {
            const uint64_t allocations = bench::Allocations();
            const auto start = Clock::now();
            FrameRenderer::RenderFrame(&scene, ++frame);
            renderMicros = Micros(start);
            renderAllocations = bench::Allocations() - allocations;
        });
        // The lists keep their room from the first frames on.
        for (int i = 0; i < 20; ++i) Step();
    }

    Camera& camera() const { return *eye->GetComponent<Camera>(); }

    // One frame; the times of its parts.
    struct Times {
        double engine, render, simulate, animate, total;
        uint64_t renderAllocations;
    };
    Times Step() {
        Times t{};
        const auto start = Clock::now();
        town->Host().Run(1);
        t.render = renderMicros;
        t.engine = Micros(start) - renderMicros;
        Simulation& world = *town->World();
        auto at = Clock::now();
        world.Animate();
        t.animate = Micros(at);
        at = Clock::now();
        world.Simulate(town->TheSession());
        t.simulate = Micros(at);
        town->Clock().Advance(0.1);
        t.total = Micros(start);
        t.renderAllocations = renderAllocations;
        return t;
    }

    double renderMicros = 0;
    uint64_t renderAllocations = 0;
};

Town& TheTown() {
    static Town town;
    return town;
}

void BM_TownFrame(benchmark::State& state) {
    Town& town = TheTown();
    std::vector<double> engine, render, simulate, animate, total;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const Town::Times t = town.Step();
        engine.push_back(t.engine);
        render.push_back(t.render);
        simulate.push_back(t.simulate);
        animate.push_back(t.animate);
        total.push_back(t.total);
        allocations += t.renderAllocations;
    }
    for (auto& [name, times] : std::map<std::string, std::vector<double>*>{
             {"engine", &engine},
             {"render", &render},
             {"simulate", &simulate},
             {"animate", &animate},
             {"total", &total},
         }) {
        state.counters[name + "_p50_us"] = At(*times, 0.5);
        state.counters[name + "_p99_us"] = At(*times, 0.99);
    }
    state.counters["render_allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(town.objects);
    state.counters["renderers"] = static_cast<double>(Renderer::Registered().size());
    size_t walking = 0;
    for (const auto& s : town.town->World()->GetSimulateds())
        if (s->Position() != s->PreviousPosition()) ++walking;
    state.counters["moving_now"] = static_cast<double>(walking);
}

// What the frame renderer does for a drawn thing, on a flat array: the pose to a matrix, the
// mesh box to world space, the view volume test, the draw order key, the sort and the screen
// rectangle of what is drawn.
struct Flat {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Bounds local;
    int32_t queue;
    int32_t order;
};

// The draw order: queue, sorting order, depth (far first above queue 2500, as kept negated),
// then the place in the array.
struct Drawn {
    int32_t queue;
    int32_t order;
    float depth;
    uint32_t index;
    bool operator<(const Drawn& b) const {
        if (queue != b.queue) return queue < b.queue;
        if (order != b.order) return order < b.order;
        if (depth != b.depth) return depth < b.depth;
        return index < b.index;
    }
};

Bounds ToWorld(const Bounds& local, const Matrix4x4& m) {
    Bounds b;
    b.center = m.MultiplyPoint3x4(local.center);
    for (int row = 0; row < 3; ++row) {
        b.extents[row] = std::fabs(m(row, 0)) * local.extents.x +
                         std::fabs(m(row, 1)) * local.extents.y +
                         std::fabs(m(row, 2)) * local.extents.z;
    }
    return b;
}

void BM_BareLoop(benchmark::State& state) {
    Town& town = TheTown();
    std::vector<Flat> flat;
    for (const Renderer* r : Renderer::Registered()) {
        const Mesh* mesh = r->DrawnMesh();
        if (!r->isActiveAndEnabled() || !mesh || mesh->vertexCount() == 0) continue;
        const Transform& t = *r->transform();
        const auto& materials = r->sharedMaterials();
        const int32_t queue = materials.empty() || !materials.front()
                                  ? Shader::kGeometryQueue
                                  : materials.front()->renderQueue();
        flat.push_back(Flat{t.position(), t.rotation(), t.lossyScale(), mesh->bounds(), queue,
                            r->sortingOrder()});
    }
    const CameraView view = town.camera().view();
    std::vector<Drawn> drawn;
    drawn.reserve(flat.size());
    std::vector<Bounds> worlds(flat.size());
    std::vector<Rect> rects(flat.size());
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        drawn.clear();
        for (size_t i = 0; i < flat.size(); ++i) {
            const Flat& f = flat[i];
            const Bounds b = ToWorld(f.local, Matrix4x4::TRS(f.position, f.rotation, f.scale));
            if (!view.Contains(b)) continue;
            float depth = Vector3::Dot(b.center - view.eye, view.forward);
            if (f.queue > 2500) depth = -depth;
            worlds[i] = b;
            drawn.push_back(Drawn{f.queue, f.order, depth, static_cast<uint32_t>(i)});
        }
        std::sort(drawn.begin(), drawn.end());
        for (size_t k = 0; k < drawn.size(); ++k) {
            const Bounds& b = worlds[drawn[k].index];
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (int c = 0; c < 8; ++c) {
                Vector3 s =
                    view.WorldToScreenPoint(b.center + Vector3(c & 1 ? b.extents.x : -b.extents.x,
                                                               c & 2 ? b.extents.y : -b.extents.y,
                                                               c & 4 ? b.extents.z : -b.extents.z));
                x0 = std::min(x0, s.x);
                y0 = std::min(y0, s.y);
                x1 = std::max(x1, s.x);
                y1 = std::max(y1, s.y);
            }
            rects[k] = Rect::MinMaxRect(x0, y0, x1, y1);
        }
        benchmark::DoNotOptimize(rects.data());
        micros.push_back(Micros(start));
    }
    state.counters["loop_p50_us"] = At(micros, 0.5);
    state.counters["loop_p99_us"] = At(micros, 0.99);
    state.counters["items"] = static_cast<double>(flat.size());
    state.counters["drawn"] = static_cast<double>(drawn.size());
}

// The console output, then the town's render and total p99 against the bare loop's.
class FrameReporter : public bench::TimesReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        TimesReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            for (const auto& [name, counter] : run.counters) counters_[name] = counter.value;
        }
    }
    void Finalize() override {
        TimesReporter::Finalize();
        const double loop = counters_["loop_p99_us"];
        if (loop <= 0) return;
        std::printf(
            "p99: render %.0f us, whole frame %.0f us, bare loop %.0f us (render x%.2f, "
            "whole frame x%.2f)\n",
            counters_["render_p99_us"], counters_["total_p99_us"], loop,
            counters_["render_p99_us"] / loop, counters_["total_p99_us"] / loop);
    }

  private:
    std::map<std::string, double> counters_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_TownFrame", BM_TownFrame)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kFrames);
    benchmark::RegisterBenchmark("BM_BareLoop", BM_BareLoop)->Unit(benchmark::kMicrosecond);
    town::InstallLayerHooks();
    FrameReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
