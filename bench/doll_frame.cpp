// One animation pass of a crowd: 100 skinned dolls walking (their clips stepped by the engine,
// their level of detail checked against the camera) and 500 sprite-sheet controllers writing
// their cells, with the allocations the pass makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "TempGameFolder.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/LogSink.h"
#include "presentation/MVQuad.h"
#include "presentation/Paperdoll.h"
#include "presentation/SpriteAnimationModel.h"
#include "presentation/ULSpriteAnimController.h"

namespace {

using namespace town;
using platform::Vector2;
using platform::Vector3;

// Builds a crowd once in a temporary game folder, then times repeated passes over it. The
// constructor writes small skeleton, clip, material and template files, clones the dolls from one
// prototype, gives the sprite controllers one shared model and runs three passes before timing
// starts. A pass steps the engine, then the dolls, then the sprites, and adds to allocation totals
// that the benchmark turns into per-frame averages. The files have to be written before the
// prototype names them, and the destructor lets go of the crowd before it shuts the engine down.
constexpr int kDolls = 100;
constexpr int kSprites = 500;

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct Crowd {
    Crowd() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        const std::filesystem::path resources = folder.Root() / "content/Resources";
        Write(resources / "Skel/Walker.template", R"({"name": "rig", "components": [
            {"type": "Animation", "fields": {"playAutomatically": false}}], "children": [
            {"name": "hips", "children": [{"name": "leg_l"}, {"name": "leg_r"}]},
            {"name": "BN_ITEM"}]})");
        // Curve paths are node names below the root, so hips/leg_l has to match the nesting in the
        // skeleton above. The legs mirror each other: at 0.5 s the left is at -30 and the right at
        // 30. The last key equals the first, so the loop closes without a jump.
        Write(resources / "Clips/walk.anim", R"({"length": 1, "wrapMode": "Loop", "curves": [
            {"path": "hips/leg_l", "rotation": [{"time": 0, "value": [30, 0, 0]},
                                                {"time": 0.5, "value": [-30, 0, 0]},
                                                {"time": 1, "value": [30, 0, 0]}]},
            {"path": "hips/leg_r", "rotation": [{"time": 0, "value": [-30, 0, 0]},
                                                {"time": 0.5, "value": [30, 0, 0]},
                                                {"time": 1, "value": [-30, 0, 0]}]}]})");
        Write(resources / "Materials/sheet.mat", R"({"shader": "Unlit/Transparent"})");
        Write(resources / "Anim/walk.template", R"({"name": "walk", "components": [
            {"type": "Animation", "fields": {"clip": {"asset": "Clips/walk"}}}]})");
        platform::Resources::Clear();

        auto cameraObject = platform::SceneObject::Create("camera");
        // Kept as a bare pointer: the local handle goes when the constructor ends, so Pass relies
        // on the scene holding the camera's object.
        camera = cameraObject->AddComponent<platform::Camera>().get();
        camera->orthographic = true;
        camera->orthographicSize = 120.0f;
        prototype = std::make_unique<Paperdoll>(Vector2(0, -10), 10, 20, Vector3::one, true,
                                                PaperdollType::Character);
        // The state has to be added before the cloning below, since each clone is asked for walk
        // by name. Its files are named without extension, relative to content/Resources.
        prototype->AddDisplayState(Json::Parse(R"({"name": "walk", "group": "g",
            "skeleton": "Skel/Walker", "animation_resource": "Anim/walk", "wrap_mode": "loop"})")
                                       .AsDictionary());
        for (int i = 0; i < kDolls; ++i) {
            std::shared_ptr<Paperdoll> doll = prototype->Clone(nullptr);
            doll->DisplayState("walk");
            // Headless no renderer is seen: the clips run regardless, as on screen.
            for (const auto& [key, skeleton] : doll->skeletons.skeletons)
                skeleton->GetComponent<platform::Animation>()->cullingType =
                    platform::AnimationCullingType::AlwaysAnimate;
            doll->SetPosition(Vector3(static_cast<float>(i) * 10.0f, 0, 0));
            dolls.push_back(std::move(doll));
        }

        // Registered once for all controllers, before any of them plays walk. The 8 cells in 4
        // columns make 2 rows, which agrees with the cell size: 4 x 0.25 and 2 x 0.5 both come to
        // 1.
        model->AddAnimationDataWithBlueprint(
            Json::Parse(R"({"name": "walk", "material": "Materials/sheet", "count": 8,
                           "columns": 4, "width": 0.25, "height": 0.5, "fps": 10, "loop": true})")
                .AsDictionary());
        for (int i = 0; i < kSprites; ++i) {
            platform::SceneObjectPtr object = platform::SceneObject::Create("sheet");
            MVQuad::SetupQuad(*object, nullptr, 10.0f, 10.0f, Vector2(0.0f, -5.0f), std::nullopt);
            auto controller = std::make_unique<ULSpriteAnimController>(
                std::vector<int32_t>{3, 1, 2, 0}, model,
                object->GetComponent<platform::MeshFilter>());
            controller->PlayAnimation("walk");
            // Gives each sheet its own head start, from 0 to 499/60, about 8.3 seconds. At 10 fps
            // a cell lasts 0.1 s, or six passes, so the sheets are spread over the animation
            // instead of moving in step.
            controller->OnUpdate(static_cast<float>(i) / 60.0f);
            sprites.push_back(object);
            controllers.push_back(std::move(controller));
        }
        // Past the first frames, which make what the frames keep.
        for (int i = 0; i < 3; ++i) Pass();
    }
    // The body runs while all members still exist, so it sets the order itself: controllers go
    // before the objects whose mesh filters they were given, and dolls and prototype go before the
    // engine.
    ~Crowd() {
        controllers.clear();
        sprites.clear();
        dolls.clear();
        prototype.reset();
        OrvelGameResources::Reset();
        engine.Shutdown();
        platform::Resources::Clear();
        platform::LogSink::SetHandler(nullptr);
    }

    void Pass() {
        uint64_t mark = bench::Allocations();
        engine.RunFrame();
        engineAllocations += bench::Allocations() - mark;
        // Read again so that the engine's share is not counted as the dolls'. The sprites'
        // allocations get no total of their own and show only in the benchmark's overall count.
        mark = bench::Allocations();
        for (const auto& doll : dolls) doll->OnUpdate(camera, nullptr);
        dollAllocations += bench::Allocations() - mark;
        for (const auto& controller : controllers) controller->OnUpdate(1.0f / 60.0f);
    }
    // Of the passes so far: in the engine's frame (clips stepped, bones posed) and in the
    // dolls' own update.
    uint64_t engineAllocations = 0;
    uint64_t dollAllocations = 0;

    bench::TempGameFolder folder{"town-doll-frame"};
    // Uses the same 1/60 s step that Pass hands the sprite controllers. Being declared after the
    // folder, it is destroyed before it.
    platform::Engine engine{std::make_shared<platform::FixedStepClock>(1.0 / 60.0)};
    platform::Camera* camera = nullptr;
    std::unique_ptr<Paperdoll> prototype;
    std::vector<std::shared_ptr<Paperdoll>> dolls;
    std::shared_ptr<SpriteAnimationModel> model = std::make_shared<SpriteAnimationModel>();
    std::vector<platform::SceneObjectPtr> sprites;
    std::vector<std::unique_ptr<ULSpriteAnimController>> controllers;
};

void BM_DollFrame(benchmark::State& run) {
    Crowd crowd;
    uint64_t allocations = 0;
    for (auto _ : run) {
        const uint64_t before = bench::Allocations();
        crowd.Pass();
        allocations += bench::Allocations() - before;
    }
    const auto* walking = crowd.dolls.front()->skeletons.skeletons.begin()->second.get();
    run.counters["dolls"] = kDolls;
    run.counters["sprites"] = kSprites;
    run.counters["walking"] =
        walking->GetComponent<platform::Animation>()->IsPlaying("walk") ? 1 : 0;
    // The engine and doll totals also hold the constructor's three passes, so after 1000
    // iterations they are divided by 1003. The overall count starts after construction and is
    // divided by the iterations alone.
    const double passes = static_cast<double>(run.iterations() + 3);
    run.counters["engine_allocations_per_frame"] =
        static_cast<double>(crowd.engineAllocations) / passes;
    run.counters["doll_allocations_per_frame"] =
        static_cast<double>(crowd.dollAllocations) / passes;
    run.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(run.iterations());
}
BENCHMARK(BM_DollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
