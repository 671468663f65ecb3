// The run-time status of one requested guidance step.
#pragma once

#include <memory>

#include "guidance/SessionActionDefinition.h"
#include "quests/ICondition.h"

namespace town {

// So far the step it runs and the condition it waits on before the step may start.
class SessionActionTracker {
  public:
    // A tracker of the step with the step's own start condition.
    explicit SessionActionTracker(SessionActionDefinitionPtr definition);

    const SessionActionDefinitionPtr& Definition() const { return definition; }
    const ConditionPtr& StartConditions() const { return startConditions; }

  private:
    SessionActionDefinitionPtr definition;
    ConditionPtr startConditions;
};

}  // namespace town
