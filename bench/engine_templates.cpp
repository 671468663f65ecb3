// Instantiating a 200-object template (and copying the live result), with components that carry
// plain fields, a shared material and references to other objects of the template.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/services/LogSink.h"

namespace {

using namespace town::platform;

// A GUI-element-like component.
class BenchElement : public Component {
  public:
    int32_t depth = 0;
    float width = 0.0f;
    std::string label;
    Color tint;
    Vector3 offset;
    SceneObjectPtr anchor;
};

// Counts the root too. The fixture checks the parsed template against it, and the per-object rates
// are computed from it.
constexpr int kObjects = 200;

// Root, then groups of one node and up to nine leaves until there are kObjects objects. Every
// object has an element pointing at its group node (the root for groups); leaves also draw.
std::string MakeTemplate() {
    std::string element = R"({"type": "BenchElement", "fields": {"depth": 2, "width": 1.5,
        "label": "item", "tint": [1, 0.5, 0.25, 1], "offset": [0, 1, 2], "anchor": {"ref": "%"}}})";
    // Fills the single % marker in a fresh copy of the element, so with("group3") yields an anchor
    // that refers to group3. The marker has to stay in the text and be its first %, as replace
    // throws when find comes back empty-handed.
    auto with = [&](const std::string& ref) {
        std::string e = element;
        e.replace(e.find('%'), 1, ref);
        return e;
    };
    std::string json = R"({"layer": "__GUI__", "components": [)" + with("") + R"(], "children": [)";
    // Starts at 199, the root being already written. Nineteen full groups of 1 + 9 take 190, and
    // the twentieth takes the last 9 as one node and 8 leaves. That makes 1 root, 20 groups and
    // 179 leaves.
    int remaining = kObjects - 1;
    for (int group = 0; remaining > 0; ++group) {
        // The 1 held back is the group node itself, so the total cannot overshoot; with 1
        // remaining, the group gets no leaves.
        int leaves = std::min(9, remaining - 1);
        std::string name = "group" + std::to_string(group);
        json += (group ? "," : "") + std::string(R"({"name": ")") + name +
                R"(", "transform": {"position": [1, 0, 0]}, "components": [)" + with("") +
                R"(], "children": [)";
        for (int leaf = 0; leaf < leaves; ++leaf) {
            // Leaf names start again at leaf0 in each group. That does not disturb the anchors,
            // which refer to groups, and group names are unique.
            json +=
                (leaf ? "," : "") + std::string(R"({"name": "leaf)") + std::to_string(leaf) +
                R"(", "transform": {"position": [0, 0.5, 0]}, "components": [)" + with(name) +
                R"(, {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/m"}]}}]})";
        }
        json += "]}";
        remaining -= 1 + leaves;
    }
    return json + "]}";
}

struct Fixture {
    Fixture() {
        LogSink::SetHandler([](LogLevel, std::string_view) {});
        // Has to come before the parse below, and the field names have to match the keys that
        // MakeTemplate writes.
        ComponentRegistry::Register<BenchElement>("BenchElement")
            .Field("depth", &BenchElement::depth)
            .Field("width", &BenchElement::width)
            .Field("label", &BenchElement::label)
            .Field("tint", &BenchElement::tint)
            .Field("offset", &BenchElement::offset)
            .Field("anchor", &BenchElement::anchor);
        auto material = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
        AssetFormats::Context context;
        context.path = "Prefabs/Bench";
        // Answers any path with the one material captured here, so all leaves share it and no
        // asset file is needed.
        context.load = [material](const std::string&, AssetFormats::TypeFilter) {
            return Asset(material);
        };
        std::string error;
        templ = ObjectTemplate::Parse(MakeTemplate(), context, error);
        // Stops the run rather than let it report rates for a template that failed to parse or has
        // a different number of objects.
        if (!templ || templ->nodes().size() != kObjects) std::abort();
    }
    ~Fixture() { LogSink::SetHandler(nullptr); }

    Engine engine{std::make_shared<FixedStepClock>(0.1)};
    std::shared_ptr<ObjectTemplate> templ;
};

void BM_InstantiateTemplate200(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        SceneObjectPtr copy = Instantiator::Instantiate(fixture.templ);
        benchmark::DoNotOptimize(copy.get());
        // Only the instantiation is timed. Destroying the copy, dropping the handle and running a
        // frame after the Destroy all happen while the clock is paused.
        state.PauseTiming();
        SceneObject::Destroy(copy.get());
        copy.reset();
        fixture.engine.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_CopyLiveObject200(benchmark::State& state) {
    Fixture fixture;
    // Stays alive through the whole loop, since every copy is taken from this live object and not
    // from the template.
    SceneObjectPtr original = Instantiator::Instantiate(fixture.templ);
    for (auto _ : state) {
        SceneObjectPtr copy = Instantiator::Instantiate(original);
        benchmark::DoNotOptimize(copy.get());
        state.PauseTiming();
        SceneObject::Destroy(copy.get());
        copy.reset();
        fixture.engine.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CopyLiveObject200)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplate200(benchmark::State& state) {
    // Needed here for its engine and for the registration of BenchElement; its own parsed template
    // is not used.
    Fixture fixture;
    std::string text = MakeTemplate();
    AssetFormats::Context context;
    context.path = "Prefabs/Bench";
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
    context.load = [material](const std::string&, AssetFormats::TypeFilter) {
        return Asset(material);
    };
    // The text is made once, before the loop, so generating it is not timed. The parsed template
    // is released at the end of each iteration with the clock running, so freeing it is part of
    // the measured time.
    for (auto _ : state) {
        std::string error;
        auto parsed = ObjectTemplate::Parse(text, context, error);
        benchmark::DoNotOptimize(parsed.get());
    }
}
BENCHMARK(BM_ParseTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
