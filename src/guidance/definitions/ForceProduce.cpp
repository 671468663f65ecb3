/*
 * Puts one building straight into its "produced" state. Create reads an optional did and an
 * optional identity, ToDict writes back whichever are present, and Handle passes both to
 * FindTarget to pick the building. The run starts and ends within the one Handle call.
 */
#include "guidance/definitions/ForceProduce.h"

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

namespace town {

std::shared_ptr<ForceProduce> ForceProduce::Create(const DictPtr& data, uint32_t id,
                                                   ConditionPtr startConditions,
                                                   uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ForceProduce>(new ForceProduce());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->targetDid = MVUtils::TryLoadNullableInt(data, DEFINITION_ID);
    step->targetId = TryLoadIdentity(data, IDENTITY);
    return step;
}

DictPtr ForceProduce::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // The test is for presence, not value: a did of 0 is still written, while an absent one leaves
    // its key out and so reads back as absent.
    if (targetDid) dict->Set(DEFINITION_ID, *targetDid);
    // Written too, so that what is written reads back as the same step.
    if (targetId) dict->Set(IDENTITY, targetId->Describe());
    return dict;
}

void ForceProduce::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    Simulated* building = SessionActionSimulationHelper::FindTarget(session, targetId, targetDid);
    if (!building) {
        action.MarkFailed();
        return;
    }
    // The clearing comes before the state change, so commands left from the earlier state are gone
    // when "produced" is entered. The other way round, it would also drop whatever entering the
    // state had queued.
    building->ClearPendingCommands();
    building->EnterInitialState(EntityManager::BuildingActions->at("produced").get(),
                                *session.TheGame()->simulation);
    action.MarkSucceeded();
}

}  // namespace town
