// One drawn frame of Simulation::Animate over 1,000 resting buildings (a tenth showing a thought
// bubble) and 100 walking residents with drop shadows, on the headless scene: resting objects
// are re-placed only while a flag asks for it, moving ones every frame. A second run bounces
// every building at once. Then one frame of 500 sprite-sheet controllers writing their cells
// from an atlas sheet, with the allocations it makes, against a plain loop writing the same four
// coordinates per sprite into a flat array.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "content/Blueprint.h"
#include "content/EntityType.h"
#include "foundation/CommonUtils.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/MVQuad.h"
#include "presentation/SpriteAnimationModel.h"
#include "presentation/ULSpriteAnimController.h"
#include "world/behaviours/KindStates.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityCtor.h"

namespace {

using namespace town;
using platform::Vector2;
using platform::Vector3;

// Town's constructor adds the resting objects first, so indices 0 to 999 of objects are buildings
// and 1000 to 1099 are walkers; Walk and the bouncing run select objects by these ranges.
constexpr int kResting = 1000;
constexpr int kMoving = 100;

// Entering, leaving and simulating do nothing, so this state adds no work of its own; one instance
// serves all objects of a Town.
class IdleState : public Simulated::StateAction {
  public:
    void Enter(Simulation&, Simulated&) override {}
    void Leave(Simulation&, Simulated&) override {}
    bool Simulate(Simulation&, Simulated&, Session&) override { return false; }
};

// Builds a display whose offset is half its height downwards, so a 30 by 40 sprite gets (0, -20).
// Each state name becomes its own dictionary entry, and all of them use the same material.
Value Sprite(std::initializer_list<const char*> states, float width, float height) {
    auto sprite = std::make_shared<MVAnimatedSprite>(Vector2(0, -height / 2), width, height,
                                                     std::make_shared<SpriteAnimationModel>());
    for (const char* state : states) {
        DictPtr entry = Dictionary::Create();
        entry->Set("name", state);
        entry->Set("material", "Materials/bench");
        sprite->AddDisplayState(entry);
    }
    // The pointer is converted to the interface type first, so FromObject receives an
    // IDisplayController pointer and not one to the concrete sprite class. The drop shadow in Town
    // is declared as the interface type for the same purpose.
    std::shared_ptr<IDisplayController> display = sprite;
    return Value::FromObject(display);
}

struct Town {
    Town() {
        // Log messages are dropped while the fixture lives, so that writing them does not enter
        // the timings; the destructor takes this handler out again.
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        // The device settings as a loaded game has them (no quality file to read here).
        CommonUtils::isLoaded = true;
        auto cameraObject = platform::SceneObject::Create("camera");
        world.camera = cameraObject->AddComponent<platform::Camera>();
        // The bounce stretches the object to 1.1 wide and 0.9 high at 0.2, returns it to its own
        // size at 0.4 and holds that until 0.5.
        world.bounceInterpolator.AddPoint({1, 1, 1}, 0.0f, {0, 1});
        world.bounceInterpolator.AddPoint({1.1f, 0.9f, 1}, 0.2f, {0, 1});
        world.bounceInterpolator.AddPoint({1, 1, 1}, 0.4f, {0, 1});
        world.bounceInterpolator.AddPoint({1, 1, 1}, 0.5f, {0, 1});
        // The machine is given a raw pointer, so the state member must keep the object alive. It
        // is declared before machine and is therefore released after it.
        machine->AddState(state.get());

        // Kind has already stored an empty thought_display and a false thought_display_movement;
        // the same keys are set again here because buildings, unlike residents, can show a bubble.
        auto building = Kind(EntityType::BUILDING, 1);
        building->Invariable().SetItem("thought_display", Sprite({"default"}, 12, 12));
        building->Invariable().SetItem("thought_display.position_offset", Value());
        building->Invariable().SetItem("thought_mask_display", Value());
        building->Invariable().SetItem("thought_item_bubble_display", Sprite({"default"}, 6, 6));
        building->Invariable().SetItem("thought_item_bubble_display.position_offset", Value());
        building->Invariable().SetItem("thought_display_movement", true);
        building->Invariable().SetItem("product", Value());
        auto resident = Kind(EntityType::RESIDENT, 2);
        std::shared_ptr<IDisplayController> shadow = std::make_shared<BasicSprite>(
            std::string("Materials/bench"), std::nullopt, Vector2(0, 0), 4, 4);
        resident->Invariable().SetItem("dropshadow", Value::FromObject(shadow));
        // Minimum and maximum are the same, which leaves no spread in the idle times between
        // residents.
        for (const char* key :
             {"idle.cooldown.min", "idle.cooldown.max", "idle.duration.min", "idle.duration.max"})
            resident->Invariable().SetItem(key, 5);

        for (int i = 0; i < kResting; ++i) {
            // Places buildings in rows of 40, spaced by the 40-unit footprint side so that
            // neighbours touch but do not overlap. Building 85 is in column 5 of row 2, at (200,
            // 80); the thousand fill 25 rows.
            auto& object = Add(building, Vector2(static_cast<float>(i % 40) * 40.0f,
                                                 static_cast<float>(i / 40) * 40.0f));
            // Indices 0, 10, 20 and so on up to 990 match, which gives 100 bubbles.
            if (i % 10 == 0) object.DisplayThoughtState("default", world);
        }
        for (int i = 0; i < kMoving; ++i)
            Add(resident, Vector2(static_cast<float>(i) * 10.0f, 500.0f));
    }
    // The fixture's object references go first, while the resources and the engine still work. The
    // log handler is removed last, so messages written by the earlier steps are dropped too. The
    // members themselves are destroyed only after this body, hence after the engine's shutdown.
    ~Town() {
        objects.clear();
        OrvelGameResources::Reset();
        engine.Shutdown();
        platform::LogSink::SetHandler(nullptr);
    }

    // Fills in the keys both kinds share, with empty values for the optional displays; the
    // constructor then overrides or adds what differs. All blueprints of a Town share one machine
    // and one state, but each call makes its own display sprite and footprints.
    std::shared_ptr<Blueprint> Kind(EntityType type, int32_t did) {
        auto blueprint = std::make_shared<Blueprint>();
        ReadWriteIndexer& in = blueprint->Invariable();
        in.SetItem("type", static_cast<int32_t>(type));
        in.SetItem("did", did);
        in.SetItem("name", "bench");
        in.SetItem("machine", Value::FromObject(machine));
        in.SetItem("action", Value::FromObject(state));
        in.SetItem("footprint", Value::FromObject(std::make_shared<AlignedBox>(0, 40, 0, 40)));
        in.SetItem("footprint.flip", Value::FromObject(std::make_shared<AlignedBox>(0, 40, 0, 40)));
        in.SetItem("dropshadow", Value());
        in.SetItem("display", Sprite({"default", "producing"}, 30, 40));
        in.SetItem("display.position_offset", Value());
        in.SetItem("thought_display", Value());
        in.SetItem("thought_display_movement", false);
        return blueprint;
    }

    // The name comes from the current number of objects, "o0", "o1" and so on, which stays unique
    // because the list only grows until teardown. The returned reference survives growth of the
    // vector, since the vector holds pointers and not the objects themselves.
    Simulated& Add(const std::shared_ptr<Blueprint>& blueprint, Vector2 at) {
        auto entity = EntityCtor(blueprint).Create(Identity("o" + std::to_string(objects.size())));
        auto made = std::make_shared<Simulated>(world, entity, at);
        world.AddSimulated(made);
        objects.push_back(made);
        Simulated& object = *made;
        object.LoadInitialState(state.get());
        object.DisplayState("default");
        object.SetVisible(true);
        return object;
    }

    void AnimatePass() { world.Animate(); }

    // Walkers take one step between frames.
    void Walk(float dx) {
        // Starts just past the buildings, so resting objects are never given a new position and
        // stay on the path the benchmark wants to measure.
        for (int i = kResting; i < kResting + kMoving; ++i) {
            Simulated& s = *objects[static_cast<size_t>(i)];
            s.SetPosition(s.Position() + Vector2(dx, 0.0f));
        }
    }

    // Declared first so that it is built before world and the scene objects and destroyed after
    // them. Its clock advances by a fixed sixtieth of a second, independent of the machine's
    // speed.
    platform::Engine engine{std::make_shared<platform::FixedStepClock>(1.0 / 60.0)};
    Simulation world;
    StateActionPtr state = std::make_shared<IdleState>();
    StateActionMachinePtr machine = std::make_shared<StateActionMachine>();
    std::vector<std::shared_ptr<Simulated>> objects;
};

// The timed part covers both the position changes in Walk and the Animate pass, for all 1,100
// objects.
void BM_AnimateFrame(benchmark::State& run) {
    Town town;
    town.AnimatePass();  // the first frame's set-up is not what a frame costs
    float dx = 1.0f;
    for (auto _ : run) {
        town.Walk(dx);
        // Reversing the step keeps the walkers near their start however many iterations run: the
        // first one alternates between x = 1 and x = 0.
        dx = -dx;
        town.AnimatePass();
    }
    run.counters["objects"] = kResting + kMoving;
}
BENCHMARK(BM_AnimateFrame)->Unit(benchmark::kMicrosecond);

// Walkers stand still in this run, so the difference from a resting frame comes from the
// buildings' bounces.
void BM_AnimateFrameAllBouncing(benchmark::State& run) {
    Town town;
    town.AnimatePass();
    for (auto _ : run) {
        // Bounce is called on the buildings again before each pass, with the timer stopped, so
        // only the animation of the bounce is measured and not its start.
        run.PauseTiming();
        for (int i = 0; i < kResting; ++i) town.objects[static_cast<size_t>(i)]->Bounce();
        run.ResumeTiming();
        town.AnimatePass();
    }
}
BENCHMARK(BM_AnimateFrameAllBouncing)->Unit(benchmark::kMicrosecond);

constexpr int kSheetSprites = 500;

// 500 quads, each played by its own controller: an eight-cell looping sheet cut from a frame of
// the small world atlas, the sprites started a frame apart so their cells differ.
struct SheetSprites {
    SheetSprites() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        std::ifstream in(std::string(TOWN_SOURCE_DIR) +
                         "/tests/content/fixtures/prototypes/world_atlas.json");
        std::stringstream text;
        text << in.rdbuf();
        // The coordinates go into a static table shared by the whole process. It is filled before
        // the model receives the animation, which refers to its texture by name, and the
        // destructor empties it again.
        Quen::TextureAtlas::LoadJsonAtlas(text.str())
            ->AddAllTextureCoords(ZNTextureLibrary::textures);
        // Eight cells in four columns make two rows, and cells of 0.25 by 0.5 then cover the full
        // sheet. At 10 fps a cell lasts six frames of a sixtieth of a second, and the loop takes
        // 48 frames.
        model->AddAnimationDataWithBlueprint(
            Json::Parse(R"({"name": "walk", "texture": "anim_sheet.png", "count": 8,
                           "columns": 4, "width": 0.25, "height": 0.5, "fps": 10, "loop": true})")
                .AsDictionary());
        for (int i = 0; i < kSheetSprites; ++i) {
            platform::SceneObjectPtr object = platform::SceneObject::Create("sheet");
            MVQuad::SetupQuad(*object, nullptr, 10.0f, 10.0f, Vector2(0.0f, -5.0f), std::nullopt);
            // All controllers play from the one shared model; each has the mesh filter of its own
            // quad to write to.
            auto controller = std::make_unique<ULSpriteAnimController>(
                std::vector<int32_t>{3, 1, 2, 0}, model,
                object->GetComponent<platform::MeshFilter>());
            controller->PlayAnimation("walk");
            // The animation must already be playing for this head start to count. Sprite 12 is
            // advanced by 0.2 seconds, which is two cells, so the cell changes are spread over the
            // frames instead of falling together.
            controller->OnUpdate(static_cast<float>(i) / 60.0f);
            objects.push_back(object);
            controllers.push_back(std::move(controller));
        }
    }
    // Controllers were built on the mesh filters of the scene objects, so they are released before
    // those objects, and both before the engine shuts down.
    ~SheetSprites() {
        controllers.clear();
        objects.clear();
        ZNTextureLibrary::textures.clear();
        engine.Shutdown();
        platform::LogSink::SetHandler(nullptr);
    }

    platform::Engine engine{std::make_shared<platform::FixedStepClock>(1.0 / 60.0)};
    std::shared_ptr<SpriteAnimationModel> model = std::make_shared<SpriteAnimationModel>();
    std::vector<platform::SceneObjectPtr> objects;
    std::vector<std::unique_ptr<ULSpriteAnimController>> controllers;
};

void BM_SheetControllersFrame(benchmark::State& run) {
    SheetSprites sprites;
    uint64_t allocations = 0;
    for (auto _ : run) {
        // The counter is read right before and after the controller loop, so allocations made by
        // the set-up or by the benchmark library are left out.
        const uint64_t before = bench::Allocations();
        for (const auto& controller : sprites.controllers) controller->OnUpdate(1.0f / 60.0f);
        allocations += bench::Allocations() - before;
    }
    run.counters["sprites"] = kSheetSprites;
    // Divides the sum over the whole run by its iterations, giving an average per frame of all 500
    // sprites, not per sprite.
    run.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(run.iterations());
}
BENCHMARK(BM_SheetControllersFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same four coordinates per sprite written into one flat array.
void BM_FlatUvLoop(benchmark::State& run) {
    std::vector<Vector2> uvs(static_cast<size_t>(kSheetSprites) * 4);
    const std::array<Vector2, 4> cell = {Vector2(0.25f, 0.5f), Vector2(0.0f, 0.5f),
                                         Vector2(0.25f, 1.0f), Vector2(0.0f, 1.0f)};
    for (auto _ : run) {
        for (size_t i = 0; i < uvs.size(); i += 4)
            for (size_t k = 0; k < 4; ++k) uvs[i + k] = cell[k];
        // The loop stores the same values each time and nothing reads them. Exposing the pointer
        // and clobbering memory makes the compiler keep the stores instead of dropping them.
        benchmark::DoNotOptimize(uvs.data());
        benchmark::ClobberMemory();
    }
    run.counters["sprites"] = kSheetSprites;
}
BENCHMARK(BM_FlatUvLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
