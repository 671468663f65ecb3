/*
 * Starts a micro event from a guidance step and records the start in the game state. Create reads
 * the did and ToDict writes it back. Handle checks the did against the event manager, adds a new
 * event that begins at the current time, and hands that same object to the recorded action.
 */
#include "guidance/definitions/StartMicroEvent.h"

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

std::shared_ptr<StartMicroEvent> StartMicroEvent::Create(const DictPtr& data, uint32_t id,
                                                         ConditionPtr startConditions,
                                                         uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<StartMicroEvent>(new StartMicroEvent());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->did = MVUtils::TryLoadNullableInt(data, ID);
    return step;
}

DictPtr StartMicroEvent::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set(ID, DidOrMinusOne(did));
    return dict;
}

void StartMicroEvent::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    const std::shared_ptr<Game>& game = session.TheGame();
    MicroEventManager* events = game ? game->microEventManager.get() : nullptr;
    // The order matters: the did and the manager are tested before the lookups that use them.
    if (!did || *did < 0 || !events || !game->simulation || events->GetMicroEvent(*did) ||
        !events->GetMicroEventData(*did, false)) {
        action.MarkFailed();
        return;
    }
    auto event = std::make_shared<MicroEvent>(game.get(), *did, MVUtils::EpochTime());
    events->AddMicroEvent(game.get(), event, false);
    // The result of adding is checked by looking the did up again. If the manager holds no event
    // or another object under it, the step fails and no action is recorded.
    if (events->GetMicroEvent(*did) != event) {
        action.MarkFailed();
        return;
    }
    game->simulation->ModifyGameState(std::make_shared<MicroEventStartAction>(event));
    action.MarkSucceeded();
}

}  // namespace town
