// The world camera's frame while it glides to a stop over the demo terrain with every bound at
// work (friction, the zoom easing back from 210, the focus beyond the hard margin and springing
// back), beside the same ray and ground maths written with GLM: the screen centre unprojected
// and met with the ground by glm::intersectRayPlane.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../tests/support/WorldCameraTown.h"
#include "CountedAllocations.h"
#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "world/grid/AlignedBox.h"

#ifdef TOWN_HAVE_GLM
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/intersect.hpp>
#endif

namespace {

using namespace town;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = test::WorldCameraTown::kWidth;
constexpr int kHeight = test::WorldCameraTown::kHeight;
// The focus 100 beyond the extents' xmax of 240: past the hard margin of 50.
constexpr float kFocusX = 340.0f;
constexpr float kFocusY = 120.0f;
constexpr float kZoom = 210.0f;
// The glide's velocity a frame, from two tracked positions this far apart.
constexpr float kGlide = 2.0f;

// The demo town's camera with the engine it needs and a folder for its data.
class CameraTown {
  public:
    CameraTown() : folder_("town-camera") {}
    ~CameraTown() {
        town_.reset();
        engine_.Shutdown();
    }

    // Back to the same glide: Stopping, its velocity, the zoom and the target.
    void Rewind(const platform::Vector3& start) {
        KXCamera& camera = Camera();
        camera.targetPosition = start;
        camera.targetZoom = kZoom;
        camera.momentum.ClearTrackPositions();
        camera.momentum.TrackForSmoothing(start);
        camera.momentum.TrackForSmoothing(start + platform::Vector3(kGlide, 0.0f, 0.0f));
        camera.momentum.CalculateSmoothVelocity();
        camera.state = camera.states.at(KXCamera::State::Stopping);
    }

    bool Loaded() const { return town_->Loaded(); }
    KXCamera& Camera() { return *town_->camera; }
    Session* TheSession() { return town_->session.get(); }
    const AlignedBox& Extents() const { return *town_->TheTerrain()->CameraExtents(); }

  private:
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(kFrame);
    platform::Engine engine_{clock_};
    bench::TempGameFolder folder_;
    std::unique_ptr<test::WorldCameraTown> town_ = std::make_unique<test::WorldCameraTown>();
};

void BM_StoppingFrameEveryBound(benchmark::State& state) {
    CameraTown town;
    if (!town.Loaded()) return state.SkipWithError("no demo content");
    const platform::Vector3 start = test::WorldCameraTown::StandOver(kFocusX, kFocusY);
    KXCamera& camera = town.Camera();
    town.Rewind(start);
    camera.UpdateTransform(town.TheSession());
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        town.Rewind(start);
        camera.OnUpdate(kFrame, town.TheSession());
        benchmark::DoNotOptimize(camera.targetPosition);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
    if (camera.state != camera.states.at(KXCamera::State::Stopping))
        state.SkipWithError("the glide came to rest: not every bound was at work");
}
BENCHMARK(BM_StoppingFrameEveryBound);

#ifdef TOWN_HAVE_GLM
// The same frame with GLM: the view and projection made from the pose, the screen centre
// unprojected onto the near plane and met with the ground, then the friction, the zoom's rest
// step and the pan's hard and rest bounds.
struct GlmGlide {
    glm::vec3 position;
    glm::vec3 velocity;
    float zoom;
};

glm::vec3 GlmFocus(const glm::vec3& eye, float zoom) {
    const glm::vec3 forward = glm::normalize(glm::vec3(1.0f, 1.0f, -0.81649655f));
    const glm::mat4 view = glm::lookAt(eye, eye + forward, glm::vec3(1.0f, 1.0f, 1.0f));
    const float size = std::clamp(zoom, 50.0f, 225.0f);
    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    const glm::mat4 projection =
        glm::ortho(-size * aspect, size * aspect, -size, size, -1.5f * size, 1000.0f);
    const glm::vec4 viewport(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight));
    const glm::vec3 onNear =
        glm::unProject(glm::vec3(kWidth / 2.0f, kHeight / 2.0f, 0.0f), view, projection, viewport);
    float distance = 0.0f;
    if (!glm::intersectRayPlane(onNear, forward, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f),
                                distance))
        return onNear;
    return onNear + forward * distance;
}

void GlmStoppingFrame(GlmGlide& glide, const AlignedBox& extents) {
    glide.position += glide.velocity;
    const glm::vec3 focus = GlmFocus(glide.position, glide.zoom);
    const glm::vec3 before = glide.velocity;
    glide.velocity *= 0.85f;
    if (glm::dot(glide.velocity, glide.velocity) < 0.01f) glide.velocity = glm::vec3(0.0f);
    float step = glide.zoom > 200.0f ? (200.0f - glide.zoom) * 0.25f
                                     : (glide.zoom < 60.0f ? (60.0f - glide.zoom) * 0.25f : 0.0f);
    glide.zoom =
        std::fabs(step) < 0.01f ? std::clamp(glide.zoom, 60.0f, 200.0f) : glide.zoom + step;
    const glm::vec2 offset(glide.position.x - focus.x, glide.position.y - focus.y);
    const float x =
        std::clamp(glide.position.x, extents.xmin - 50 + offset.x, extents.xmax + 50 + offset.x);
    const float y =
        std::clamp(glide.position.y, extents.ymin - 50 + offset.y, extents.ymax + 50 + offset.y);
    if (x != glide.position.x || y != glide.position.y) glide.velocity = glm::vec3(0.0f);
    glide.position.x = x;
    glide.position.y = y;
    const auto rest = [](float at, float low, float high) {
        const float d = at > high ? (high - at) * 0.1f : (at < low ? (low - at) * 0.1f : 0.0f);
        return static_cast<float>(std::nearbyint(static_cast<double>(d) * 10.0) / 10.0);
    };
    glide.position.x += rest(focus.x, extents.xmin, extents.xmax);
    glide.position.y += rest(focus.y, extents.ymin, extents.ymax);
    benchmark::DoNotOptimize(before);
}

void BM_GlmStoppingFrameEveryBound(benchmark::State& state) {
    CameraTown town;
    if (!town.Loaded()) return state.SkipWithError("no demo content");
    const AlignedBox extents = town.Extents();
    const platform::Vector3 start = test::WorldCameraTown::StandOver(kFocusX, kFocusY);
    // The smoothed velocity of one tracked step: 0.9 of it.
    const glm::vec3 velocity(0.9f * kGlide, 0.0f, 0.0f);
    for (auto _ : state) {
        GlmGlide glide{glm::vec3(start.x, start.y, start.z), velocity, kZoom};
        GlmStoppingFrame(glide, extents);
        benchmark::DoNotOptimize(glide);
    }
}
BENCHMARK(BM_GlmStoppingFrameEveryBound);
#endif

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
