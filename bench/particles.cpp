// One manager step (the simulation's 0.1 s) with 100 looping requests spread over 25 effects of
// two pooled objects each: the waiting lists sorted, the served requests aged and cycled, the
// freed objects handed on. Reports the allocations one step makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "foundation/CommonUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "presentation/ParticleSystemManager.h"

namespace {

using namespace town;

constexpr int kEffects = 25;
constexpr int kRequests = 100;

class Client : public ParticleSystemManager::Request::IDelegate {
  public:
    explicit Client(float x) : at(x, 0, 0) {}
    platform::Transform* ParentTransform() override { return nullptr; }
    platform::Vector3 Position() override { return at; }
    bool isVisible() override { return true; }
    platform::Vector3 at;
};

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A content folder of its own with the effect templates and the effects file.
std::filesystem::path MakeContent() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bench_particles_" + std::to_string(::getpid()));
    std::string effects;
    for (int i = 0; i < kEffects; ++i) {
        const std::string name = "Prefabs/FX/Bench" + std::to_string(i);
        Write(root / "Resources" / (name + ".template"),
              R"({"components": [{"type": "ParticleSystem", "fields": {"loop": true}}]})");
        effects += (i ? ", \"" : "\"") + name + R"(": {"MAX": 2})";
    }
    Write(root / "StreamingAssets/particle_effects.json",
          R"({"MAX_REQUEST_INSTANCES": 120, "EFFECTS": {)" + effects + "}}");
    return root;
}

void BM_ParticleStep(benchmark::State& state) {
    platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
    // Effect objects are made in a running engine's scene, as in the game.
    platform::Engine engine(std::make_shared<platform::FixedStepClock>(0.1));
    const std::filesystem::path root = MakeContent();
    platform::Folders::SetContentFolder(root.string());
    platform::Resources::Clear();
    CommonUtils::isLoaded = true;
    CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
    {
        ParticleSystemManager manager;
        std::vector<std::shared_ptr<Client>> clients;
        for (int i = 0; i < kRequests; ++i) {
            clients.push_back(std::make_shared<Client>(static_cast<float>(i)));
            // Cycling every 0.3 s, so requests change hands every few steps.
            manager.RequestParticles("Prefabs/FX/Bench" + std::to_string(i % kEffects), i % 7,
                                     i % 5, 0.25f, clients.back());
        }
        for (int i = 0; i < 10; ++i) manager.OnUpdate();
        const uint64_t before = bench::Allocations();
        int64_t steps = 0;
        for (auto _ : state) {
            manager.OnUpdate();
            ++steps;
        }
        state.counters["allocs_per_step"] = static_cast<double>(bench::Allocations() - before) /
                                            static_cast<double>(steps ? steps : 1);
        state.counters["served"] = static_cast<double>(manager.servicingRequests.size());
    }
    OrvelGameResources::Reset();
    engine.Shutdown();
    platform::Resources::Clear();
    std::filesystem::remove_all(root);
    platform::LogSink::SetHandler(nullptr);
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
