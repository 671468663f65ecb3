// The cost of one engine frame with 10,000 scene objects, each with one updating component.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"

namespace {

using namespace town::platform;

// Times one engine frame over a scene of root objects, each with a component whose update only
// advances an angle, after a first untimed frame has taken the start-up work.
class Spinner final : public Component {
  public:
    void Update() override {
        angle_ += 1.0f;
        // 359 + 1 wraps to 0, so the angle stays below 360 however many frames run.
        if (angle_ >= 360.0f) angle_ -= 360.0f;
    }
    float angle() const { return angle_; }

  private:
    float angle_ = 0.0f;
};

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine(std::make_shared<FixedStepClock>(1.0 / 60.0));
    for (int i = 0; i < objects; ++i) {
        auto object = SceneObject::Create("Object" + std::to_string(i));
        object->AddComponent<Spinner>();
    }
    engine.RunFrame();  // every Start runs here
    for (auto _ : state) {
        engine.RunFrame();
    }
    // Reading one angle keeps the updates' result in use; it needs at least one object in the
    // scene.
    benchmark::DoNotOptimize(engine.scene().roots().front()->GetComponent<Spinner>()->angle());
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_EngineFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
