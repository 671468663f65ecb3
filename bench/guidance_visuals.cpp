// The guidance visuals' frame over the demo town grown to 2,000 objects with its HUD up: the
// spawn pass stepping a screen mask on the house, the guide arrow on a HUD button, an arrow over
// the house, a text prompt and the tutorial hand, beside the same pass with nothing spawned and
// five objects moved directly (the floor); building the mask's mesh; and the mask's target
// projection of 64 world points beside glm::project on the same points, with the same mapping
// into the GUI camera's plane.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/support/TestTown.h"
#include "CountedAllocations.h"
#include "TimesReporter.h"
#include "foundation/Json.h"
#include "gamestate/Player.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "guidance/ScreenMaskSpawn.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/SessionActionUiHelper.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ViewCamera.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"
#include "presentation/KXCamera.h"
#include "quests/ConstantCondition.h"
#include "session/LayerHooks.h"
#include "session/Session.h"
#include "session/SessionStartup.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

#ifdef TOWN_HAVE_GLM
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#endif

namespace {

using namespace town;
using platform::Vector3;

constexpr int kObjects = 2000;
constexpr int kPoints = 64;

// clang-format off
// What the pass steps: a mask and an arrow on the demo house (definition 10), the guide arrow
// and the hand from the HUD's quest button to the gardener (201), and a prompt at the top.
constexpr const char* kWorldSteps[] = {
    R"({"type":"screenmask_simulated","radius":80,"definition_id":10,"texture":"spotlight"})",
    R"({"type":"point_at_simulated","definition_id":10,"frame_camera":false})",
};
constexpr const char* kHudSteps[] = {
    R"({"type":"point_at_element","target":"HudQuestButton"})",
    R"({"type":"text_prompt","text":"!!TUTORIAL_PROMPT_WELCOME","anchor":"top"})",
    R"({"type":"tutorial_hand_pointer","target":"HudQuestButton","definition_id":201,"texture":"HudCoin.png","duration":1})",
};
// clang-format on

// The demo town from the saved fixture, 2,000 objects in it, seen whole by a view camera, and
// the HUD as the play mode puts it up. With visuals, the five steps are requested and handled.
class GuidedTown {
  public:
    explicit GuidedTown(bool visuals) {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        town_ = std::make_unique<test::TestTown>(0.1, 1577836800, 1);
        const std::string player = "bench";
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + player);
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile(player, "game.json"),
            *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                               "/tests/gamestate/fixtures/game.json"));
        Game& game = town_->LoadGame(player);
        Simulation& world = *town_->World();
        // The house and the gardener the steps look for, then weeds on a grid up to 2,000.
        Place(world, EntityType::BUILDING, 10, 40, 160);
        Place(world, EntityType::RESIDENT, 201, 220, 160);
        for (int i = 2; i < kObjects; ++i)
            Place(world, EntityType::DEBRIS, 302, static_cast<float>(i % 45) * 8.0f,
                  static_cast<float>(i / 45) * 8.0f);
        town_->Frame();
        view_ =
            platform::MakeViewCamera(KXCamera::CameraDirectionDefinition(), KXCamera::CameraUp());
        if (view_) world.camera = view_->GetComponent<platform::Camera>();
        town_->Frame();  // the main view's library loads its atlases and fonts
        Session& session = town_->TheSession();
        hud_ = KXUIBuilder::MakeAndPushStandardUI(&session, true, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, false);
        if (!hud_) throw std::runtime_error("no HUD");
        hud_->EnableUI(true);
        session.AddAsyncResponse("standard_screen", Value::FromObject(hud_), false);
        if (!visuals) return;
        SessionActionManager& manager = *game.sessionActionManager;
        manager.SetActionHandler("playing_ui", session, {hud_},
                                 &SessionActionUiHelper::HandleCommonSessionActions);
        SessionActionSimulationHelper::EnableHandler(session, true);
        for (const char* json : kWorldSteps) Request(game, json);
        for (const char* json : kHudSteps) Request(game, json);
        for (int i = 0; i < 3; ++i) Step();
    }
    ~GuidedTown() {
        if (Game* game = town_->TheGame()) game->sessionActionManager->ClearActions();
        hud_.reset();
        view_.reset();
        town_.reset();
        platform::LogSink::SetHandler(nullptr);
    }

    // One frame of the guidance: the spawn pass.
    void Step() { TheGame().sessionActionManager->OnUpdate(TheGame()); }
    Game& TheGame() { return *town_->TheGame(); }
    size_t Spawns() { return TheGame().sessionActionManager->SpawnCount(); }

  private:
    static void Place(Simulation& world, EntityType kind, int32_t did, float x, float y) {
        std::shared_ptr<Simulated> object =
            world.CreateSimulated(kind, did, platform::Vector2(x, y));
        if (!object) throw std::runtime_error("cannot place " + std::to_string(did));
        object->SetVisible(true);
    }
    static void Request(Game& game, const char* json) {
        SessionActionDefinitionPtr step = SessionActionFactory::Create(
            Json::Parse(json).AsDictionary(), std::make_shared<ConstantCondition>(0, true));
        if (!step) throw std::runtime_error(std::string("no step ") + json);
        game.sessionActionManager->Request(std::make_shared<SessionActionTracker>(step), game);
    }

    std::unique_ptr<test::TestTown> town_;
    platform::SceneObjectPtr view_;
    std::shared_ptr<KXGUIStandardScreen> hud_;
};

// One town at a time (the process-wide GUI and content state belong to one), made again only
// when the other kind is asked for.
std::unique_ptr<GuidedTown> gTown;
bool gTownVisuals = false;

GuidedTown& Town(bool visuals) {
    if (!gTown || gTownVisuals != visuals) {
        gTown.reset();
        gTown = std::make_unique<GuidedTown>(visuals);
        gTownVisuals = visuals;
    }
    return *gTown;
}

void PassOver(benchmark::State& state, bool visuals) {
    GuidedTown& town = Town(visuals);
    const size_t spawns = town.Spawns();
    if (visuals && spawns != 5) return state.SkipWithError("not every visual was spawned");
    town.Step();
    const uint64_t before = bench::Allocations();
    for (auto _ : state) town.Step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["spawns"] = static_cast<double>(spawns);
}

// The pass with the mask, two arrows, the prompt and the hand.
void BM_SpawnPassFiveVisuals(benchmark::State& state) { PassOver(state, true); }
// The same town's pass with nothing spawned: what the pass costs without visuals.
void BM_SpawnPassNoVisuals(benchmark::State& state) { PassOver(state, false); }
// The floor of the visuals' frame: five objects under the GUI camera, each placed, turned and
// squashed directly, as the visuals place theirs, with no step, target or camera looked at.
void BM_PlainFiveTransforms(benchmark::State& state) {
    GuidedTown& town = Town(true);
    benchmark::DoNotOptimize(&town);
    std::vector<platform::SceneObjectPtr> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(platform::SceneObject::Create("plain"));
        objects.back()->SetParent(GUIMainView::CurrentInstance()->Cam()->sceneObject(), false);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.1f;
        const float h = std::sin(t);
        for (const auto& object : objects) {
            platform::Transform& node = object->transform();
            node.SetLocalPosition(Vector3(h, 0.5f * h, 0.2f));
            node.SetLocalEulerAngles(Vector3(0.0f, 0.0f, 10.0f * h));
            node.SetLocalScale(Vector3(1.0f, 1.0f - 0.1f * h, 0.0f));
        }
    }
    for (const auto& object : objects) platform::SceneObject::DestroyImmediate(object.get());
}
BENCHMARK(BM_SpawnPassFiveVisuals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnPassNoVisuals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFiveTransforms)->Unit(benchmark::kMicrosecond);

// The mask's mesh as a spawn builds it: the grid around a centre cell of radius 0.8, into the
// spawn's vectors, then the mesh's vertices, coordinates, triangles and bounds.
void BM_BuildMaskMesh(benchmark::State& state) {
    platform::Mesh mesh;
    std::vector<Vector3> vertices;
    std::vector<platform::Vector2> uv;
    for (auto _ : state) {
        ScreenMaskSpawn::BuildMeshData(0.8f, 16.5f, 11.0f, vertices, uv);
        mesh.SetVertices(vertices);
        mesh.SetUV(uv);
        mesh.SetTriangles(ScreenMaskSpawn::MeshTriangles());
        mesh.RecalculateBounds();
        benchmark::DoNotOptimize(mesh.bounds());
    }
}
BENCHMARK(BM_BuildMaskMesh)->Unit(benchmark::kNanosecond);

// 64 world points spread over the town (some off the screen), a world-point mask on each.
struct ProjectedPoints {
    explicit ProjectedPoints(GuidedTown& guided) : town(guided) {
        Game& game = town.TheGame();
        for (int i = 0; i < kPoints; ++i) {
            points.emplace_back(static_cast<float>(i % 8) * 60.0f - 60.0f,
                                static_cast<float>(i / 8) * 60.0f - 60.0f, 0.0f);
            auto run = std::make_shared<SessionActionTracker>(SessionActionFactory::Create(
                Json::Parse(R"({"type":"screenmask_simulation","radius":50})").AsDictionary(),
                std::make_shared<ConstantCondition>(0, true)));
            run->MarkRequested();
            runs.push_back(run);
            masks.push_back(ScreenMaskSpawn::Spawn(ScreenMaskSpawn::ScreenMaskType::SIMULATION,
                                                   game, run, nullptr, nullptr, nullptr, nullptr,
                                                   0.5f, points.back(), std::nullopt, false));
        }
    }
    ~ProjectedPoints() {
        for (const auto& mask : masks) mask->Destroy();
        for (const auto& run : runs) run->MarkSucceeded();
        town.Step();  // the manager lets the finished masks go
    }
    GuidedTown& town;
    std::vector<Vector3> points;
    std::vector<std::shared_ptr<SessionActionTracker>> runs;
    std::vector<std::shared_ptr<ScreenMaskSpawn>> masks;
};

platform::Camera& GuiCamera() { return *GUIMainView::CurrentInstance()->Cam(); }

void BM_MaskTargetProjection(benchmark::State& state) {
    GuidedTown& town = Town(true);
    ProjectedPoints points(town);
    if (!town.TheGame().simulation->TheCamera()) return state.SkipWithError("no world camera");
    platform::Camera& cam = GuiCamera();
    const uint64_t before = bench::Allocations();
    for (auto _ : state)
        for (const auto& mask : points.masks)
            benchmark::DoNotOptimize(mask->UpdateDynamicElement(cam));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_MaskTargetProjection)->Unit(benchmark::kMicrosecond);

#ifdef TOWN_HAVE_GLM
glm::mat4 ToGlm(const platform::Matrix4x4& m) {
    glm::mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[c][r] = m(r, c);
    return out;
}

// The same points through glm::project with the world camera's matrices and pixel viewport,
// then the same mapping into the GUI camera's plane and the same clamp.
void BM_GlmProjectSamePoints(benchmark::State& state) {
    GuidedTown& town = Town(true);
    ProjectedPoints points(town);
    platform::Camera* world = town.TheGame().simulation->TheCamera();
    if (!world) return state.SkipWithError("no world camera");
    platform::Camera& cam = GuiCamera();
    const float width = static_cast<float>(cam.pixelWidth());
    const float height = static_cast<float>(cam.pixelHeight());
    const glm::vec4 viewport(0.0f, 0.0f, static_cast<float>(world->pixelWidth()),
                             static_cast<float>(world->pixelHeight()));
    const float boundX = (2.0f * cam.orthographicSize * cam.aspect() + 1.0f) / 2.0f;
    const float boundY = (2.0f * cam.orthographicSize + 1.0f) / 2.0f;
    float maxDifference = 0.0f;
    for (auto _ : state) {
        // Each frame reads the cameras' matrices afresh, as the mask does.
        const glm::mat4 view = ToGlm(world->worldToCameraMatrix());
        const glm::mat4 projection = ToGlm(world->projectionMatrix());
        const platform::Matrix4x4 gui = cam.projectionMatrix();
        for (const Vector3& point : points.points) {
            const glm::vec3 p =
                glm::project(glm::vec3(point.x, point.y, point.z), view, projection, viewport);
            const float x = std::clamp((p.x / width - 0.5f) * 2.0f / gui(0, 0), -boundX, boundX);
            const float y = std::clamp((p.y / height - 0.5f) * 2.0f / gui(1, 1), -boundY, boundY);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    // Both ways must land the spots in the same place.
    for (size_t i = 0; i < points.points.size(); ++i) {
        const Vector3& point = points.points[i];
        const glm::vec3 p =
            glm::project(glm::vec3(point.x, point.y, point.z), ToGlm(world->worldToCameraMatrix()),
                         ToGlm(world->projectionMatrix()), viewport);
        const platform::Matrix4x4 gui = cam.projectionMatrix();
        const float x = std::clamp((p.x / width - 0.5f) * 2.0f / gui(0, 0), -boundX, boundX);
        const float y = std::clamp((p.y / height - 0.5f) * 2.0f / gui(1, 1), -boundY, boundY);
        const Vector3 ours = points.masks[i]->UpdateDynamicElement(cam);
        maxDifference = std::max({maxDifference, std::fabs(ours.x - x), std::fabs(ours.y - y)});
    }
    state.counters["max_gui_difference"] = maxDifference;
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_GlmProjectSamePoints)->Unit(benchmark::kMicrosecond);
#endif

// The table, then the visuals' share of the pass and the projection against GLM's.
class VisualsReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        PrintRatio("pass with five visuals over five plain transforms", "BM_SpawnPassFiveVisuals",
                   "BM_PlainFiveTransforms");
        PrintRatio("mask projection over glm::project", "BM_MaskTargetProjection",
                   "BM_GlmProjectSamePoints");
    }
};

}  // namespace

int main(int argc, char** argv) {
    SessionStartup::SetCurrent(SessionStartup::Prepared());
    InstallLayerHooks();
    VisualsReporter reporter;
    const int code = bench::RunBenchmarks(argc, argv, reporter);
    gTown.reset();  // the last town goes before the process's statics
    return code;
}
