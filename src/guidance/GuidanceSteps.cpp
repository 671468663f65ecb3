/*
 * Forwards step building to the session-action factory and wraps finished steps in trackers,
 * keeping no state between calls.
 */
#include "guidance/GuidanceSteps.h"

#include <utility>

#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionTracker.h"
#include "quests/ConstantCondition.h"

namespace town {

GuidanceStepService::StepPtr GuidanceSteps::Create(const DictPtr& data,
                                                   std::shared_ptr<const ICondition> starting,
                                                   uint32_t questDid, uint32_t index) const {
    return SessionActionFactory::Create(data, std::move(starting), questDid, index);
}

// The constant true condition is what lets the step start at once; no quest id or index is passed,
// so the factory's defaults apply.
GuidanceStepService::StepPtr GuidanceSteps::CreateUnlockStep(const DictPtr& unlockAction) const {
    return SessionActionFactory::Create(unlockAction, std::make_shared<ConstantCondition>(0, true));
}

DictPtr GuidanceSteps::ToDict(const SessionActionDefinition& steps) const { return steps.ToDict(); }

std::string GuidanceSteps::ToString(const SessionActionDefinition& steps) const {
    return steps.ToString();
}

// The tracker shares the definition, so two calls with one step give two trackers over the same
// data.
std::shared_ptr<SessionActionTracker> GuidanceSteps::Instantiate(const StepPtr& steps) const {
    return std::make_shared<SessionActionTracker>(steps);
}

}  // namespace town
