/*
 * Ties a spawn's life to the tracker it was made for: registering starts that tracker and hands
 * the manager a share of the spawn, and each update then reads the tracker's status until it has
 * ended, when the spawn destroys itself and answers KILL.
 */
#include "guidance/SessionActionSpawn.h"

#include "gamestate/Game.h"
#include "guidance/SessionActionTracker.h"
#include "presentation/SoundEffectManager.h"
#include "world/simulation/Simulation.h"

namespace town {

using StatusCode = SessionActionTracker::StatusCode;

void SessionActionSpawn::RegisterNewInstance(Game& game,
                                             const std::shared_ptr<SessionActionTracker>& parent) {
    parentAction = parent;
    SessionActionManager* manager = game.sessionActionManager.get();
    // Only a REQUESTED parent is started, so a further spawn registered for a running step leaves
    // its status alone and does not dirty the manager again.
    if (parentAction->Status() == StatusCode::REQUESTED) {
        parentAction->MarkStarted();
        if (manager) manager->MakeDirty();
    }
    if (manager) manager->RegisterSpawn(shared_from_this());
    const std::optional<std::string>& sound = parentAction->Definition()->Sound();
    SoundEffectManager* sounds = game.simulation ? game.simulation->soundEffectManager : nullptr;
    if (!sounds) return;
    if (const char* own = RegisterSound()) sounds->PlaySound(own);
    if (sound) sounds->PlaySound(*sound);
}

SessionActionManager::SpawnReturnCode SessionActionSpawn::OnUpdate(Game& /*game*/) {
    // A spawn without a parent counts as OBLITERATED and is removed on its first update.
    const StatusCode status = parentAction ? parentAction->Status() : StatusCode::OBLITERATED;
    if (status == StatusCode::FINISHED_SUCCESS || status == StatusCode::FINISHED_FAILURE ||
        status == StatusCode::OBLITERATED) {
        Destroy();
        return SessionActionManager::SpawnReturnCode::KILL;
    }
    return SessionActionManager::SpawnReturnCode::KEEP_ALIVE;
}

}  // namespace town
