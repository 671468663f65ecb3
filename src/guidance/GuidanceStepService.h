// The guidance steps of quests and of feature unlocks: quest definitions and feature locks ask,
// the guidance layer's session-action factory answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class ICondition;
class SessionActionDefinition;
class SessionActionTracker;

// Service: registry (ServiceRegistry<GuidanceStepService>): quest definitions build their steps as
// content loads, before any game exists, and the factory holds no game state. Without it no quest
// and no unlock action has guidance steps.
class GuidanceStepService {
  public:
    using StepPtr = std::shared_ptr<const SessionActionDefinition>;

    virtual ~GuidanceStepService() = default;

    // The steps of a "session_actions" object; none for a missing or unknown "type".
    virtual StepPtr Create(const DictPtr& data, std::shared_ptr<const ICondition> starting,
                           uint32_t questDid, uint32_t index) const = 0;
    // The step of a feature's unlock action, which starts at once; none when the action's "type"
    // is of no known kind.
    virtual StepPtr CreateUnlockStep(const DictPtr& unlockAction) const = 0;
    virtual DictPtr ToDict(const SessionActionDefinition& steps) const = 0;
    virtual std::string ToString(const SessionActionDefinition& steps) const = 0;
    // A new tracker of the steps.
    virtual std::shared_ptr<SessionActionTracker> Instantiate(const StepPtr& steps) const = 0;
};

}  // namespace town
