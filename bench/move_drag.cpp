// A frame of the edit move in a town of 2,000 buildings: the drag step under the finger (ray,
// grid snap, construction worker), the placement query with its blockers highlighted, and the
// strip following the object, as MoveBuildingInEdit runs them; against a plain loop of box
// overlaps over a flat array of the same buildings' boxes. Each iteration drags the house over
// 100 seeded ground points; the counters give frames a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "BuildingTown.h"
#include "HouseGrid.h"
#include "LayerHooksAtStart.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/MoveBuildingInEdit.h"
#include "world/grid/Scene.h"
#include "world/simulation/InteractionState.h"

namespace {

using namespace town;
using platform::Vector2;

constexpr int kFrames = 100;

// The town with 2,000 houses on a grid, the house to move, and a straight-down camera of one
// pixel per world unit over the town's middle.
struct DragTown {
    bench::BuildingTown town{"move_drag", false};
    bench::HouseGrid grid{town};
    std::vector<AlignedBox> boxes;
    std::vector<Vector2> fingers;
    Simulated* house = nullptr;
    Session::MoveBuildingInEdit mode;

    DragTown() {
        for (Simulated* placed : grid.houses) {
            placed->InteractionState().SetInteractions(true, true, true, false, nullptr, nullptr);
            boxes.push_back(placed->Box());
        }
        town.session.SetTheGame(std::shared_ptr<Game>(&town.game, [](Game*) {}));
        house = town.world->GetSimulateds()[1000].get();
        town.game.selected = house;
        // Entered by the long press whose finger is still down: its moves drag the house. The
        // entry's HUD and sounds are not part of the frame.
        town.session.properties->preMovePosition = house->Position();
        town.session.properties->preMovePositionSet = true;
        std::mt19937 random(20261229);
        std::uniform_real_distribution<float> where(800.0f, 2700.0f);
        for (int i = 0; i < kFrames; ++i)
            fingers.push_back(Pixel(Vector2(where(random), where(random))));
    }
    ~DragTown() { town.session.SetTheGame(nullptr); }
    Vector2 Pixel(Vector2 ground) const { return grid.Pixel(ground); }
    // One frame of the move: the drag step, the colouring with its blockers, the strip.
    void Frame(Vector2 finger) {
        KXGUIEvent evt(nullptr);
        evt.type = Quen::ZNEvent::TOUCH_MOVE;
        evt.position = finger;
        mode.HandleKXGUIEvent(evt, town.session);
        mode.ColorSelectedByOccupation(town.session);
        mode.interactionStrip->OnUpdate(town.session);
    }
};

void BM_MoveFrame(benchmark::State& state) {
    DragTown drag;
    size_t blocked = 0;
    for (auto _ : state) {
        for (const Vector2& finger : drag.fingers) {
            drag.Frame(finger);
            const Value posted =
                drag.town.session.PeekAsyncRequest(Session::MoveBuilding::BLOCKING_SIMULATEDS);
            blocked += posted.IsNull() ? 0 : 1;
        }
    }
    benchmark::DoNotOptimize(blocked);
    state.counters["frames_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MoveFrame)->Unit(benchmark::kMicrosecond);

// The same places tested against every box in a flat array, as the floor of a blocker query.
void BM_PlainBoxOverlap(benchmark::State& state) {
    DragTown drag;
    std::vector<AlignedBox> places;
    for (const Vector2& finger : drag.fingers) {
        platform::Vector3 ground;
        Terrain::ComputeIntersection(drag.town.session.TheCamera->ScreenPointToRay(finger), ground);
        const float x = 20.0f * std::round((ground.x - 20.0f) / 20.0f);
        const float y = 20.0f * std::round((ground.y - 20.0f) / 20.0f);
        places.emplace_back(x, x + 40.0f, y, y + 40.0f);
    }
    size_t blocked = 0;
    for (auto _ : state) {
        for (const AlignedBox& place : places) {
            for (const AlignedBox& box : drag.boxes)
                if (place.xmin < box.xmax && box.xmin < place.xmax && place.ymin < box.ymax &&
                    box.ymin < place.ymax)
                    ++blocked;
        }
        benchmark::DoNotOptimize(blocked);
    }
    state.counters["frames_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainBoxOverlap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
