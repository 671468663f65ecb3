// The run-time status of one requested guidance step.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"
#include "quests/ICondition.h"

namespace town {

class Game;

// So far the step it runs, the condition it waits on before the step may start, its status and
// the tag of whoever requested it.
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
    void MarkRequested() { status = Status::REQUESTED; }
    // The step is withdrawn; it never runs again.
    void MarkObliterated(Game& game);
    // Null: the tracker has no tag.
    const std::optional<std::string>& Tag() const { return tag; }
    void SetTag(std::optional<std::string> newTag) { tag = std::move(newTag); }

  private:
    SessionActionDefinitionPtr definition;
    ConditionPtr startConditions;
    Status status = Status::INITIAL;
    std::optional<std::string> tag;
};

}  // namespace town
