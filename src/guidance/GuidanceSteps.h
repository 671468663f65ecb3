// The guidance step service answered by the session-action factory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guidance/GuidanceStepService.h"

namespace town {

// Has no fields, so one installed instance can answer callers that have no game.
class GuidanceSteps : public GuidanceStepService {
  public:
    StepPtr Create(const DictPtr& data, std::shared_ptr<const ICondition> starting,
                   uint32_t questDid, uint32_t index) const override;
    StepPtr CreateUnlockStep(const DictPtr& unlockAction) const override;
    DictPtr ToDict(const SessionActionDefinition& steps) const override;
    std::string ToString(const SessionActionDefinition& steps) const override;
    // Each call makes a separate tracker; the steps stay shared, so state kept in a definition is
    // seen by all its runs.
    std::shared_ptr<SessionActionTracker> Instantiate(const StepPtr& steps) const override;
};

}  // namespace town
