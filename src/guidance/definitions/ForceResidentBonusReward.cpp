/*
 * Gives a resident a fixed reward for its next bonus. Create reads an optional target and an
 * optional reward, and Handle finds the resident and stores the reward on its ResidentEntity.
 * Nothing is paid out here: the run succeeds once the reward is stored.
 */
#include "guidance/definitions/ForceResidentBonusReward.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

std::shared_ptr<ForceResidentBonusReward> ForceResidentBonusReward::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ForceResidentBonusReward>(new ForceResidentBonusReward());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->targetDid = MVUtils::TryLoadNullableInt(data, DEFINITION_ID);
    step->targetId = TryLoadIdentity(data, IDENTITY);
    // The reward is optional. Without the key the pointer stays null, ToDict leaves the key out
    // again, and a step read back from that dict has no reward either.
    if (DictPtr reward = MVUtils::TryLoadDict(data, REWARD))
        step->reward = RewardDefinition::FromDict(reward);
    return step;
}

DictPtr ForceResidentBonusReward::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    if (targetDid) dict->Set(DEFINITION_ID, *targetDid);
    // Written too, so that what is written reads back as the same step.
    if (targetId) dict->Set(IDENTITY, targetId->Describe());
    if (reward) dict->Set(REWARD, reward->ToDict());
    return dict;
}

void ForceResidentBonusReward::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    Simulated* target = SessionActionSimulationHelper::FindTarget(session, targetId, targetDid);
    if (!target) {
        action.MarkFailed();
        return;
    }
    // The reward is passed on even when it is null, so a step without one overwrites a reward
    // forced by an earlier step. The target has to be a resident, since its ResidentEntity is used
    // directly.
    target->GetEntity<ResidentEntity>()->SetForcedBonusReward(reward);
    action.MarkSucceeded();
}

}  // namespace town
