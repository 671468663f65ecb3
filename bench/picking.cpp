// Picking the object under a touch in a town of 2,000: Session::FindBestSimulatedUnderPoint with
// the selection ranking, where one object in ten is hit on a 200-triangle mesh collider and the
// rest on their footprints, against a plain loop of ray/box tests over a flat array of the same
// objects' boxes. Both answer 100 seeded touches per iteration; the counters give queries a
// second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BareObjects.h"
#include "LayerHooksAtStart.h"
#include "PickingGround.h"
#include "content/Blueprint.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SceneObject.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/SelectionPrioritizer.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Scene.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"

namespace {

using namespace town;
using platform::Vector2;
using platform::Vector3;

constexpr int kObjects = 2000;
constexpr int kQueries = 100;
constexpr float kWorld = 1440.0f;
// Footprints 40 units a side; a collider is a wall over it, 40 wide and 60 high, of 10 x 10
// quads (200 triangles).
constexpr float kSide = 40.0f;
constexpr float kWallHeight = 60.0f;
constexpr int kCells = 10;

// A vertical grid across the footprint, facing the camera's side, in the display's own space.
std::shared_ptr<platform::Mesh> Wall() {
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column) {
            const float t = static_cast<float>(column) / kCells;
            vertices.emplace_back(-kSide / 2 + t * kSide, kSide / 2 - t * kSide,
                                  kWallHeight * static_cast<float>(row) / kCells);
        }
    }
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const int a = row * (kCells + 1) + column, b = a + 1, c = a + kCells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// The town: a 12 x 12-sector ground, 2,000 seeded objects, a world camera looking along the
// game's facing at the middle with the whole town in view.
struct Town : bench::PickingGround {
    std::vector<Vector2> touches;
    // The plain loop's flat array: each object's box from the ground to the wall's top.
    std::vector<platform::Bounds> boxes;
    int withColliders = 0;

    Town() : PickingGround("town-picking-2000") {
        const std::shared_ptr<platform::Mesh> wall = Wall();
        auto prototype = std::make_shared<BasicSprite>(std::nullopt, std::nullopt,
                                                       Vector2(0.0f, 0.0f), kSide, kWallHeight);
        std::mt19937 random(20261229);
        std::uniform_real_distribution<float> where(40.0f, kWorld - 40.0f);
        for (int i = 0; i < kObjects; ++i) {
            const bool collider = i % 10 == 0;
            Blueprint blueprint;
            bench::MakeBareObject(blueprint, 1);
            blueprint.Invariable().SetItem("footprint",
                                           Value::FromObject(std::make_shared<AlignedBox>(
                                               -kSide / 2, kSide / 2, -kSide / 2, kSide / 2)));
            if (collider) {
                blueprint.Invariable().SetItem(
                    "display", Value::FromObject(std::static_pointer_cast<IDisplayController>(
                                   std::shared_ptr<BasicSprite>(prototype))));
            }
            auto core = std::make_shared<CoreEntity>(Identity("p" + std::to_string(i)), blueprint);
            const Vector2 position(where(random), where(random));
            objects.push_back(std::make_unique<Simulated>(world, core, position));
            Simulated& object = *objects.back();
            if (collider && object.DisplayController()) {
                object.DisplayController()->SetPosition({position.x, position.y, 0.0f});
                platform::SceneObject* node =
                    object.DisplayController()->Transform()->sceneObject();
                // The wall is laid out in world axes: no billboard turn, no art scale.
                node->transform().SetRotation(platform::Quaternion::identity);
                node->transform().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
                node->AddComponent<platform::MeshCollider>()->sharedMesh = wall;
                ++withColliders;
            } else {
                object.SetUseFootprintIntersection(true);
            }
            world.scene->Add(object);
            boxes.emplace_back(Vector3(position.x, position.y, kWallHeight / 2),
                               Vector3(kSide, kSide, kWallHeight));
        }
        world.scene->OnUpdate(objects);

        MakeCamera(720);
        const Vector3 middle(kWorld / 2, kWorld / 2, 0.0f);
        const Vector3 facing = Vector3(1.0f, 1.0f, -0.81649655f).normalized();
        eye->transform().SetPosition(middle - facing * 1500.0f);
        eye->transform().LookAt(middle, Vector3(0.4f, 0.4f, 0.9f));

        // Touches at seeded objects' feet, so that most find something.
        std::uniform_int_distribution<int> pick(0, kObjects - 1);
        for (int i = 0; i < kQueries; ++i) {
            const Vector2 at = objects[static_cast<size_t>(pick(random))]->Position();
            const Vector3 pixel = sceneCamera->WorldToScreenPoint({at.x, at.y, 5.0f});
            touches.emplace_back(pixel.x, pixel.y);
        }
    }

    platform::Ray Ray(Vector2 touch) const {
        return sceneCamera->ScreenPointToRay(Vector3(touch.x, touch.y, 0.0f));
    }
};

Town& TheTown() {
    static Town town;
    static bool told = false;
    if (!told) {
        told = true;
        int found = 0, onColliders = 0, colliderHits = 0;
        platform::Ray ray;
        for (Vector2 touch : town.touches) {
            Session::SelectionPrioritizer prioritizer(town.sceneCamera.get());
            Simulated* best = Session::FindBestSimulatedUnderPoint(prioritizer, town.world,
                                                                   *town.camera, touch, ray);
            if (best) ++found;
            if (best && best->DisplayController()) ++onColliders;
            for (Simulated* hit :
                 Session::FindSimulatedsUnderPoint(nullptr, town.world, *town.camera, touch, ray))
                if (hit->DisplayController()) ++colliderHits;
        }
        std::printf(
            "%d objects, %d with 200-triangle colliders; %d of %d touches pick one, %d of them "
            "on a collider; %d collider hits in all\n",
            kObjects, town.withColliders, found, kQueries, onColliders, colliderHits);
    }
    return town;
}

void BM_FindBestSimulatedUnderPoint(benchmark::State& state) {
    Town& town = TheTown();
    platform::Ray ray;
    for (auto _ : state) {
        for (Vector2 touch : town.touches) {
            Session::SelectionPrioritizer prioritizer(town.sceneCamera.get());
            benchmark::DoNotOptimize(Session::FindBestSimulatedUnderPoint(
                prioritizer, town.world, *town.camera, touch, ray));
        }
    }
    state.counters["queries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kQueries, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindBestSimulatedUnderPoint)->Unit(benchmark::kMicrosecond);

// The floor: every box of the flat array tested against the touch ray, the nearest hit kept.
void BM_PlainRayBoxLoop(benchmark::State& state) {
    Town& town = TheTown();
    std::vector<platform::Ray> rays;
    for (Vector2 touch : town.touches) rays.push_back(town.Ray(touch));
    for (auto _ : state) {
        for (const platform::Ray& ray : rays) {
            int best = -1;
            float nearest = INFINITY;
            for (size_t i = 0; i < town.boxes.size(); ++i) {
                float distance = 0.0f;
                if (town.boxes[i].IntersectRay(ray, distance) && distance < nearest) {
                    nearest = distance;
                    best = static_cast<int>(i);
                }
            }
            benchmark::DoNotOptimize(best);
        }
    }
    state.counters["queries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kQueries, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainRayBoxLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
