#include "gamestate/Game.h"

#include "gamestate/PersistedTriggerableAction.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/TriggerRouter.h"

namespace town {

void Game::ModifyGameState(const std::shared_ptr<PersistedTriggerableAction>& action) {
    if (!action) return;
    action->Process(*this);
    if (simulation && simulation->RecordAction) simulation->RecordAction(action);
    action->Confirm(gameState);
    m_bNeedsLocalSave = true;
    TriggerPtr trigger = action->CreateTrigger(Dictionary::Create());
    if (trigger && triggerRouter) triggerRouter->RouteTrigger(trigger, *this);
}

void Game::LocalSaveCheck(float frameTime) { m_fLocalSaveTimer += frameTime; }

}  // namespace town
