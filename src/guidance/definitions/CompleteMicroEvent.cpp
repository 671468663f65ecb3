/*
 * Ends a micro event from a guidance step: Handle looks the event up by its did, stamps its
 * completion time, passes a completion action to the simulation and marks the run succeeded.
 */
#include "guidance/definitions/CompleteMicroEvent.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "quests/MicroEventActions.h"
#include "quests/MicroEventManager.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

std::shared_ptr<CompleteMicroEvent> CompleteMicroEvent::Create(const DictPtr& data, uint32_t id,
                                                               ConditionPtr startConditions,
                                                               uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<CompleteMicroEvent>(new CompleteMicroEvent());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->did = MVUtils::TryLoadNullableInt(data, ID);
    return step;
}

DictPtr CompleteMicroEvent::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set(ID, DidOrMinusOne(did));
    return dict;
}

void CompleteMicroEvent::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    const std::shared_ptr<Game>& game = session.TheGame();
    MicroEventManager* events = game ? game->microEventManager.get() : nullptr;
    // A did of 0 is valid; a missing or negative one skips the lookup and leads to the failure
    // below.
    const std::shared_ptr<MicroEvent> event =
        did && *did >= 0 && events ? events->GetMicroEvent(*did) : nullptr;
    // The event is tested first: a found event implies that the game exists, so its simulation can
    // be read.
    if (!event || event->IsCompleted() || !game->simulation) {
        action.MarkFailed();
        return;
    }
    // Stamped before the action is created, so the action is handed an event that already carries
    // its time.
    event->m_ulCompleteTime = MVUtils::EpochTime();
    game->simulation->ModifyGameState(std::make_shared<MicroEventCompleteAction>(event));
    action.MarkSucceeded();
}

}  // namespace town
