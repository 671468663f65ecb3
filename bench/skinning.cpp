// CPU skinning of 100 placeholder residents (the shipped rig: ten bones, a body of six weighted
// quads) after their legs and arms moved, with the allocations a frame makes, against the same
// linear-blend skinning written with GLM over the same bones and vertices.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"

namespace {

using namespace town;
using platform::Quaternion;

constexpr int kDolls = 100;
// Paths from the doll's root to the bones that are turned, four a doll, so swung ends up with 400
// entries.
constexpr const char* kSwung[] = {"BN_ROOT/BN_HIPS/BN_LEG_L", "BN_ROOT/BN_HIPS/BN_LEG_R",
                                  "BN_ROOT/BN_HIPS/BN_TORSO/BN_ARM_L",
                                  "BN_ROOT/BN_HIPS/BN_TORSO/BN_ARM_R"};

// The dolls both benchmarks pose and skin. The scene is declared first, so it already exists when
// the constructor's body instantiates the dolls.
struct Dolls {
    Dolls() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        // Set ahead of the load, since the rig is named by a path relative to the content.
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        auto rig =
            platform::Resources::Load<platform::ObjectTemplate>("Skeletons/Resident/resident");
        for (int i = 0; i < kDolls; ++i) {
            auto doll = platform::Instantiator::Instantiate(rig);
            doll->transform().SetPosition(platform::Vector3(float(i) * 20.0f, 0, 0));
            skins.push_back(doll->Find("body")->GetComponent<platform::SkinnedMeshRenderer>());
            for (const char* path : kSwung) swung.push_back(&doll->Find(path)->transform());
            // Moved in last, as the lines above still use the pointer. The move passes on
            // ownership and leaves the object where it is, so the transform addresses in swung
            // stay good while dolls holds it.
            dolls.push_back(std::move(doll));
        }
    }
    // Every swung bone to a new angle, so every doll must be skinned again.
    void Swing(int frame) {
        // Runs from -25 to 24 degrees and wraps: frame 49 gives 24, frame 50 gives -25.
        // Consecutive frames therefore never repeat an angle.
        const float angle = float(frame % 50) - 25.0f;
        for (platform::Transform* bone : swung)
            bone->SetLocalRotation(Quaternion::Euler(0, angle, 0));
    }

    platform::SceneGraph scene;
    std::vector<platform::SceneObjectPtr> dolls;
    std::vector<std::shared_ptr<platform::SkinnedMeshRenderer>> skins;
    std::vector<platform::Transform*> swung;
};

// Created on first use and never deleted, so no doll is torn down while the program exits.
Dolls& Shared() {
    static Dolls* dolls = new Dolls();
    return *dolls;
}

glm::mat4 ToGlm(const platform::Matrix4x4& m) {
    // Both keep their sixteen numbers column by column.
    return glm::make_mat4(&m.values[0]);
}

void BM_SkinDolls(benchmark::State& state) {
    Dolls& dolls = Shared();
    int frame = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        // Posing the bones is kept out of the measured time; the skinning that follows is what
        // counts.
        state.PauseTiming();
        dolls.Swing(++frame);
        state.ResumeTiming();
        const uint64_t before = bench::Allocations();
        for (const auto& skin : dolls.skins) benchmark::DoNotOptimize(skin->UpdateSkin());
        // Overwritten each time, so the counter shows the last frame alone, and buffers first
        // filled in earlier frames do not weigh on it.
        allocations = bench::Allocations() - before;
    }
    state.counters["dolls"] = kDolls;
    state.counters["allocations_per_frame"] = double(allocations);
}
BENCHMARK(BM_SkinDolls)->Unit(benchmark::kMicrosecond);

// The same skinning with GLM: skin matrices from the bones' world matrices and the bind poses,
// then up to four weighted matrices a vertex, scaled to a full weight.
void BM_SkinDollsGlm(benchmark::State& state) {
    Dolls& dolls = Shared();
    // One output buffer a doll, kept between frames: once sized, the later resize calls to the
    // same length do not allocate.
    std::vector<std::vector<glm::vec3>> out(dolls.skins.size());
    std::vector<glm::mat4> matrices;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dolls.Swing(++frame);
        state.ResumeTiming();
        for (size_t d = 0; d < dolls.skins.size(); ++d) {
            const platform::SkinnedMeshRenderer& skin = *dolls.skins[d];
            const platform::Mesh& mesh = *skin.sharedMesh;
            const glm::mat4 toLocal = ToGlm(skin.transform()->worldToLocalMatrix());
            matrices.resize(skin.bones.size());
            for (size_t b = 0; b < skin.bones.size(); ++b) {
                // Read from right to left: the bind pose takes a vertex into the bone's space, the
                // bone's matrix takes it to the world, and toLocal brings it back to the
                // renderer's space. A doll's place in the row thus cancels out.
                matrices[b] = toLocal *
                              ToGlm(skin.bones[b].lock()->transform().localToWorldMatrix()) *
                              ToGlm(mesh.bindposes()[b]);
            }
            const auto& vertices = mesh.vertices();
            const auto& weights = mesh.boneWeights();
            out[d].resize(vertices.size());
            for (size_t v = 0; v < vertices.size(); ++v) {
                const glm::vec4 p(vertices[v].x, vertices[v].y, vertices[v].z, 1.0f);
                const platform::BoneWeight& w = weights[v];
                const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
                const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
                glm::vec3 sum(0.0f);
                float total = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    // Skips empty slots, so their bone index is never used to look up a matrix.
                    if (weight[k] <= 0.0f) continue;
                    sum += glm::vec3(matrices[size_t(index[k])] * p) * weight[k];
                    total += weight[k];
                }
                // Dividing by the total makes up for weights that do not add to one: with 0.5 and
                // 0.3 the sum is divided by 0.8. A vertex without weights keeps its unskinned
                // position, which also avoids dividing by zero.
                out[d][v] = total > 0.0f ? sum / total : glm::vec3(p);
            }
            benchmark::DoNotOptimize(out[d].data());
        }
    }
    state.counters["dolls"] = kDolls;
}
BENCHMARK(BM_SkinDollsGlm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
