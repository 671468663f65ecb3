// Picking the world objects under a touch for the game modes.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Vector3.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/SessionPrioritizer.h"
#include "world/grid/Scene.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// The objects that the ray picks into found (cleared first); nothing without a ray or a scene.
void FillSimulatedsUnderPoint(const Session::SimulatedFilter& filterOutMatching,
                              Simulation& simulation, const std::optional<platform::Ray>& ray,
                              std::vector<Simulated*>& found) {
    found.clear();
    // An empty ray means the camera has no scene camera. The list was already cleared above, so an
    // early return leaves it empty rather than holding the previous touch's objects.
    if (!ray || !simulation.Scene()) return;
    simulation.Scene()->Find(*ray, found);
    simulation.WhitelistSimulateds(found);
    // An empty filter tests false and keeps everything. A set filter answers true for the objects
    // to drop, not for those to keep.
    if (filterOutMatching) {
        std::erase_if(found,
                      [&](const Simulated* simulated) { return filterOutMatching(*simulated); });
    }
}

// Kept between touches for its capacity; picking runs on the main thread only.
std::vector<Simulated*>& Scratch() {
    // Every caller gets this same vector, so its contents last only until the next pick through
    // it. A filter or a prioritizer's Compare must not start such a pick, since that would clear
    // the list while it is being walked.
    static std::vector<Simulated*> found;
    return found;
}

}  // namespace

std::optional<platform::Ray> Session::ScreenRay(const KXCamera& camera,
                                                platform::Vector2 screenPos) {
    if (!camera.SceneCamera()) return std::nullopt;
    return camera.ScreenPointToRay(screenPos);
}

// Returns a list of its own instead of the scratch one, so the caller may keep it across later
// picks.
std::vector<Simulated*> Session::FindSimulatedsUnderPoint(const SimulatedFilter& filterOutMatching,
                                                          Simulation& simulation,
                                                          const KXCamera& camera,
                                                          platform::Vector2 screenPos,
                                                          platform::Ray& rayCast) {
    const std::optional<platform::Ray> ray = ScreenRay(camera, screenPos);
    // Written on every call: without a scene camera the caller gets a default ray, not the value
    // it passed in.
    rayCast = ray.value_or(platform::Ray());
    std::vector<Simulated*> found;
    FillSimulatedsUnderPoint(filterOutMatching, simulation, ray, found);
    return found;
}

// The prioritizer is not reset here. One that already holds a best from an earlier call keeps it
// unless a new object ranks strictly lower, and returns it even when nothing is under the point,
// so a fresh pick needs a fresh prioritizer.
Simulated* Session::FindBestSimulatedUnderPoint(Prioritizer& prioritizer,
                                                const SimulatedFilter& filterOutMatching,
                                                Simulation& simulation, const KXCamera& camera,
                                                platform::Vector2 screenPos,
                                                platform::Ray& rayCast) {
    const std::optional<platform::Ray> ray = ScreenRay(camera, screenPos);
    rayCast = ray.value_or(platform::Ray());
    std::vector<Simulated*>& found = Scratch();
    FillSimulatedsUnderPoint(filterOutMatching, simulation, ray, found);
    for (Simulated* simulated : found) prioritizer.SelectBest(*simulated);
    return prioritizer.Best();
}

// The null becomes an empty filter, so every object found is offered to the prioritizer.
Simulated* Session::FindBestSimulatedUnderPoint(Prioritizer& prioritizer, Simulation& simulation,
                                                const KXCamera& camera, platform::Vector2 screenPos,
                                                platform::Ray& rayCast) {
    return FindBestSimulatedUnderPoint(prioritizer, nullptr, simulation, camera, screenPos,
                                       rayCast);
}

Simulated* Session::FindAlreadySelected(const SimulatedFilter& filterOutMatching,
                                        Simulation& simulation, const KXCamera& camera,
                                        platform::Vector2 screenPos, platform::Ray& rayCast,
                                        Simulated* selected) {
    const std::optional<platform::Ray> ray = ScreenRay(camera, screenPos);
    rayCast = ray.value_or(platform::Ray());
    // Checked only after rayCast is set, so the caller has the touch's ray even with nothing
    // selected.
    if (!selected) return nullptr;
    std::vector<Simulated*>& found = Scratch();
    FillSimulatedsUnderPoint(filterOutMatching, simulation, ray, found);
    // Compares addresses only and ignores rank: the selected object counts even when others under
    // the point would be preferred. Null means it is not there or was filtered out.
    return std::find(found.begin(), found.end(), selected) != found.end() ? selected : nullptr;
}

}  // namespace town
