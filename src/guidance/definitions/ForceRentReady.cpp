/*
 * Makes a building's periodic production due at the current time and moves the building to the
 * matching state. Handle looks the target up by the optional identity and did that Create read,
 * clears what was still waiting for it, sets the ready time and only then enters the state. ToDict
 * leaves out whichever of the two keys is absent.
 */
#include "guidance/definitions/ForceRentReady.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

std::shared_ptr<ForceRentReady> ForceRentReady::Create(const DictPtr& data, uint32_t id,
                                                       ConditionPtr startConditions,
                                                       uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ForceRentReady>(new ForceRentReady());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->targetDid = MVUtils::TryLoadNullableInt(data, BUILDING_DID);
    step->targetId = TryLoadIdentity(data, BUILDING_IDENTITY);
    return step;
}

DictPtr ForceRentReady::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    if (targetDid) dict->Set(BUILDING_DID, *targetDid);
    // Written too, so that what is written reads back as the same step.
    if (targetId) dict->Set(BUILDING_IDENTITY, targetId->Describe());
    return dict;
}

void ForceRentReady::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    // Without a target the whole block is skipped and the run still ends as succeeded, so success
    // does not prove that a building was changed.
    if (Simulated* building =
            SessionActionSimulationHelper::FindTarget(session, targetId, targetDid)) {
        Simulation& world = *session.TheGame()->simulation;
        building->ClearPendingCommands();
        // Besides the building's own pending commands, the router is told to cancel COMPLETE
        // commands that have this building at both ends. One left there could finish the old
        // production after the state has been forced.
        world.Router().CancelMatching(Command::TYPE::COMPLETE, building->Id(), building->Id(),
                                      nullptr);
        const char* state = "active";
        // Only a building with the production decorator has a ready time to set. It is set before
        // the state is entered, so that "produced" starts with the rent already due.
        if (building->HasEntity<PeriodicProductionDecorator>()) {
            building->GetEntity<PeriodicProductionDecorator>()->SetProductReadyTime(
                MVUtils::EpochTime());
            state = "produced";
        }
        building->EnterInitialState(EntityManager::BuildingActions->at(state).get(), world);
    }
    action.MarkSucceeded();
}

}  // namespace town
