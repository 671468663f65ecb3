/*
 * Gives the bars over a selected object their data and their tap and position callbacks, all drawn
 * from the session's current game. The callbacks run long after they are made and hold the session
 * by bare pointer, so it must outlive them; the position callback looks up the game again on each
 * call.
 */
#include "session/modes/WorldBarCallbacks.h"

#include <optional>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

Simulated* WorldBarCallbacks::Selected(Session& session) {
    Game* game = session.TheGame().get();
    return game ? game->selected : nullptr;
}

Simulated* WorldBarCallbacks::TaskUnitOf(Simulated& object) {
    // Checked first, so an object without the variable gives null before any typed lookup is
    // tried.
    if (!object.Variable().ContainsKey(TASK_SRC_UNIT)) return nullptr;
    return PropertyBag::GetObject<Simulated>(object.Variable(), TASK_SRC_UNIT).get();
}

std::function<platform::Vector3()> WorldBarCallbacks::HostPosition(Session& session,
                                                                   Simulated* object) {
    // The bar's routine can outlive its object: a reset or a new sign-in replaces the game
    // while the bar still follows, so the object is held weakly and a gone one stands at zero.
    Session* s = &session;
    // An object no shared_ptr owns gives an empty weak pointer too, and so the zero position.
    std::weak_ptr<Simulated> weak = object ? object->weak_from_this() : std::weak_ptr<Simulated>();
    return [s, weak] {
        Game* game = s->TheGame().get();
        // The lock keeps the object alive until this call returns.
        const std::shared_ptr<Simulated> held = weak.lock();
        if (!game || !game->simulation || !held) return platform::Vector3();
        platform::Vector2 ground = held->Position();
        platform::Vector2 at = game->simulation->ScreenPositionFromWorldPosition(
            platform::Vector3(ground.x, ground.y, 0.0f));
        return platform::Vector3(at.x, at.y, 0.0f);
    };
}

void WorldBarCallbacks::GoBackToPlaying(Session& session) {
    session.ChangeState("Playing", true);
    if (Game* game = session.TheGame().get()) game->selected = nullptr;
}

std::shared_ptr<std::vector<int32_t>> WorldBarCallbacks::TaskCharacters(Session& session,
                                                                        Simulated& simulated) {
    auto dids = std::make_shared<std::vector<int32_t>>();
    Game* game = session.TheGame().get();
    if (!game || !game->taskManager) return dids;
    for (int32_t did : game->taskManager->GetActiveSourcesForTarget(simulated.Id())) {
        // Only the first task decides: a resident whose first has 0 left is skipped even if a
        // second has 40, and one with an empty list is kept.
        std::vector<TaskPtr> tasks =
            game->taskManager->GetActiveTasksForSimulated(did, std::nullopt, true);
        if (!tasks.empty() && tasks.front()->GetTimeLeft() == 0) continue;
        dids->push_back(did);
    }
    return dids;
}

std::function<void(int32_t)> WorldBarCallbacks::TaskCharacterClicked(Session& session) {
    Session* s = &session;
    return [s](int32_t did) {
        // The result is ignored; the call is there to clear an earlier tap, so the last one
        // counts.
        s->CheckAsyncRequest(TASK_CHARACTER_SELECT);
        s->AddAsyncResponse(TASK_CHARACTER_SELECT, Value(did), false);
    };
}

}  // namespace town
