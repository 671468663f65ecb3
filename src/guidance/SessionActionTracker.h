// The run-time status of one requested guidance step.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"
#include "quests/ICondition.h"

namespace town {

class Game;

// So far the step it runs, the condition it waits on before the step may start, its status,
// the tag of whoever requested it and when a postponed request may go ahead.
class SessionActionTracker {
  public:
    enum class Status : int32_t {
        INITIAL = 0,
        POSTPONED = 1,
        REQUESTED = 2,
        STARTED = 3,
        FINISHED_SUCCESS = 4,
        FINISHED_FAILURE = 5,
        OBLITERATED = 6,
    };

    // A tracker of the step with the step's own start condition.
    explicit SessionActionTracker(SessionActionDefinitionPtr definition);

    const SessionActionDefinitionPtr& Definition() const { return definition; }
    const ConditionPtr& StartConditions() const { return startConditions; }

    Status GetStatus() const { return status; }
    void MarkPostponed() { status = Status::POSTPONED; }
    void MarkRequested() { status = Status::REQUESTED; }
    // The step is withdrawn; it never runs again.
    void MarkObliterated(Game& game);
    // Null: the tracker has no tag.
    const std::optional<std::string>& Tag() const { return tag; }
    void SetTag(std::optional<std::string> newTag) { tag = std::move(newTag); }

    // True until the first postponement, for a step that asks for a delay.
    bool ShouldSetPostponeTimer() const;
    // The tracker may be requested once the step's postpone seconds from now have passed.
    void StartPostponeTimer();

  private:
    SessionActionDefinitionPtr definition;
    ConditionPtr startConditions;
    Status status = Status::INITIAL;
    std::optional<std::string> tag;
    // Unset until the first postponement; UTC ticks.
    std::optional<int64_t> postponeComplete;
};

}  // namespace town
