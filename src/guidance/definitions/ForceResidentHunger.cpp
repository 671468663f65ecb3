/*
 * Forces a resident's wish to one resource. Create needs the resource id but takes the target's
 * identity and did as optional, and Handle writes the wish to both the Simulated and its
 * ResidentEntity. Depending on whether the resident has a task, Handle then either enters
 * "wishing" or leaves the state alone. The run succeeds in both cases.
 */
#include "guidance/definitions/ForceResidentHunger.h"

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
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

std::shared_ptr<ForceResidentHunger> ForceResidentHunger::Create(const DictPtr& data, uint32_t id,
                                                                 ConditionPtr startConditions,
                                                                 uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ForceResidentHunger>(new ForceResidentHunger());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->targetDid = MVUtils::TryLoadNullableInt(data, DEFINITION_ID);
    step->targetId = TryLoadIdentity(data, IDENTITY);
    // Unlike the two target keys, this one is required, so ToDict writes it without a test.
    RequiredKey(data, RESOURCE_ID);
    step->resourceId = MVUtils::LoadInt(data, RESOURCE_ID);
    return step;
}

DictPtr ForceResidentHunger::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    if (targetDid) dict->Set(DEFINITION_ID, *targetDid);
    // Written too, so that what is written reads back as the same step.
    if (targetId) dict->Set(IDENTITY, targetId->Describe());
    dict->Set(RESOURCE_ID, resourceId);
    return dict;
}

void ForceResidentHunger::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    Simulated* target = SessionActionSimulationHelper::FindTarget(session, targetId, targetDid);
    if (!target) {
        action.MarkFailed();
        return;
    }
    target->forcedWish = resourceId;
    const auto resident = target->GetEntity<ResidentEntity>();
    // The current hunger has to be copied before it is overwritten. With a hunger of 5 and a
    // forced resource of 9, previous becomes 5 and hunger 9; in the other order both would be 9
    // and the 5 would be lost. Running the step a second time does make both 9.
    resident->SetPreviousResourceId(resident->HungerResourceId());
    resident->SetHungerResourceId(resourceId);
    // The expiry is replaced as well, since otherwise the one from the earlier wish would still
    // apply to the forced one.
    resident->SetWishExpiresAt(kForcedWishExpiry);
    target->ClearPendingCommands();
    // A resident busy with a task keeps at it; the wish waits for it.
    if (!resident->m_pTask)
        target->EnterInitialState(EntityManager::ResidentActions->at("wishing").get(),
                                  *session.TheGame()->simulation);
    action.MarkSucceeded();
}

}  // namespace town
