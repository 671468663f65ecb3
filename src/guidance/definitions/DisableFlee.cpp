/*
 * Switches off fleeing for a resident found by its did. Handle changes the live entity, then
 * passes an action with the did and the object's identity to the simulation, so that the change is
 * also recorded as a game action.
 */
#include "guidance/definitions/DisableFlee.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/DisableFleeAction.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

std::shared_ptr<DisableFlee> DisableFlee::Create(const DictPtr& data, uint32_t id,
                                                 ConditionPtr startConditions,
                                                 uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<DisableFlee>(new DisableFlee());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->did = MVUtils::TryLoadNullableInt(data, ID);
    return step;
}

DictPtr DisableFlee::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // An unset did goes through the helper instead of being left out of the dictionary.
    dict->Set(ID, DidOrMinusOne(did));
    return dict;
}

void DisableFlee::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation* world = game ? game->simulation.get() : nullptr;
    // The checks run left to right, so the world is searched only with a did of 0 or more and a
    // simulation present. A wanderer that was found therefore also guarantees the did and world
    // used below.
    Simulated* wanderer = did && *did >= 0 && world ? world->FindSimulated(did) : nullptr;
    if (!wanderer) {
        action.MarkFailed();
        return;
    }
    wanderer->GetEntity<ResidentEntity>()->SetDisableFlee(true);
    world->ModifyGameState(std::make_shared<DisableFleeAction>(*did, wanderer->Id().Describe()));
    action.MarkSucceeded();
}

}  // namespace town
