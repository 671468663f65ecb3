// One drawn frame of Simulation::Animate over 1,000 resting buildings (a tenth showing a thought
// bubble) and 100 walking residents with drop shadows, on the headless scene: resting objects
// are re-placed only while a flag asks for it, moving ones every frame. A second run bounces
// every building at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityType.h"
#include "foundation/CommonUtils.h"
#include "foundation/Dictionary.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/MVAnimatedSprite.h"
#include "world/behaviours/KindStates.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityCtor.h"

namespace {

using namespace town;
using platform::Vector2;
using platform::Vector3;

constexpr int kResting = 1000;
constexpr int kMoving = 100;

class IdleState : public Simulated::StateAction {
  public:
    void Enter(Simulation&, Simulated&) override {}
    void Leave(Simulation&, Simulated&) override {}
    bool Simulate(Simulation&, Simulated&, Session&) override { return false; }
};

Value Sprite(std::initializer_list<const char*> states, float width, float height) {
    auto sprite = std::make_shared<MVAnimatedSprite>(Vector2(0, -height / 2), width, height,
                                                     std::make_shared<SpriteAnimationModel>());
    for (const char* state : states) {
        DictPtr entry = Dictionary::Create();
        entry->Set("name", state);
        entry->Set("material", "Materials/bench");
        sprite->AddDisplayState(entry);
    }
    std::shared_ptr<IDisplayController> display = sprite;
    return Value::FromObject(display);
}

struct Town {
    Town() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        // The device settings as a loaded game has them (no quality file to read here).
        CommonUtils::isLoaded = true;
        auto cameraObject = platform::SceneObject::Create("camera");
        world.camera = cameraObject->AddComponent<platform::Camera>();
        world.bounceInterpolator.AddPoint({1, 1, 1}, 0.0f, {0, 1});
        world.bounceInterpolator.AddPoint({1.1f, 0.9f, 1}, 0.2f, {0, 1});
        world.bounceInterpolator.AddPoint({1, 1, 1}, 0.4f, {0, 1});
        world.bounceInterpolator.AddPoint({1, 1, 1}, 0.5f, {0, 1});
        machine->AddState(state.get());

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
        for (const char* key :
             {"idle.cooldown.min", "idle.cooldown.max", "idle.duration.min", "idle.duration.max"})
            resident->Invariable().SetItem(key, 5);

        for (int i = 0; i < kResting; ++i) {
            auto& object = Add(building, Vector2(static_cast<float>(i % 40) * 40.0f,
                                                 static_cast<float>(i / 40) * 40.0f));
            if (i % 10 == 0) object.DisplayThoughtState("default", world);
        }
        for (int i = 0; i < kMoving; ++i)
            Add(resident, Vector2(static_cast<float>(i) * 10.0f, 500.0f));
    }
    ~Town() {
        objects.clear();
        OrvelGameResources::Reset();
        engine.Shutdown();
        platform::LogSink::SetHandler(nullptr);
    }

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
        for (int i = kResting; i < kResting + kMoving; ++i) {
            Simulated& s = *objects[static_cast<size_t>(i)];
            s.SetPosition(s.Position() + Vector2(dx, 0.0f));
        }
    }

    platform::Engine engine{std::make_shared<platform::FixedStepClock>(1.0 / 60.0)};
    Simulation world;
    StateActionPtr state = std::make_shared<IdleState>();
    StateActionMachinePtr machine = std::make_shared<StateActionMachine>();
    std::vector<std::shared_ptr<Simulated>> objects;
};

void BM_AnimateFrame(benchmark::State& run) {
    Town town;
    town.AnimatePass();  // the first frame's set-up is not what a frame costs
    float dx = 1.0f;
    for (auto _ : run) {
        town.Walk(dx);
        dx = -dx;
        town.AnimatePass();
    }
    run.counters["objects"] = kResting + kMoving;
}
BENCHMARK(BM_AnimateFrame)->Unit(benchmark::kMicrosecond);

void BM_AnimateFrameAllBouncing(benchmark::State& run) {
    Town town;
    town.AnimatePass();
    for (auto _ : run) {
        run.PauseTiming();
        for (int i = 0; i < kResting; ++i) town.objects[static_cast<size_t>(i)]->Bounce();
        run.ResumeTiming();
        town.AnimatePass();
    }
}
BENCHMARK(BM_AnimateFrameAllBouncing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
