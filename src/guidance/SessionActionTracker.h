// The run-time status of one requested guidance step.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Exception.h"
#include "guidance/SessionActionDefinition.h"
#include "quests/ConditionState.h"
#include "quests/ICondition.h"

namespace town {

class Game;

// The step it runs, the progress of the condition it waits on before the step may start and of
// the step's end conditions, its status, the per-run values of composite steps, the tag of
// whoever requested it and when a postponed request may go ahead.
// Shared: composites and callbacks that answer later hold their runs.
class SessionActionTracker : public std::enable_shared_from_this<SessionActionTracker> {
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
    // The full form: another start condition, succeeded only from outside when manualSuccess,
    // the tag and whether it is another tracker's slave.
    SessionActionTracker(SessionActionDefinitionPtr definition,
                         ConditionPtr startConditionsOverride, bool manualSuccess,
                         std::optional<std::string> tag, bool slave);

    const SessionActionDefinitionPtr& Definition() const { return definition; }
    // The definition as T; a definition of another class is an InvalidCastException.
    template <class T>
    std::shared_ptr<const T> GetDefinition() const {
        auto typed = std::dynamic_pointer_cast<const T>(definition);
        if (!typed) throw InvalidCastException("The session action is not of the asked class");
        return typed;
    }
    const ConditionPtr& StartConditions() const { return startConditions; }
    ConditionState& ActivationProgress() { return *activationProgress; }
    ConditionState& SuccessProgress() { return *successProgress; }
    bool ManualSuccess() const { return manualSuccess; }
    const std::shared_ptr<SessionActionTracker>& Slave() const { return slave; }

    // A requested or started tracker whose end conditions are decided finishes here: PASS, or
    // FAIL on a failproof step, succeeds; FAIL otherwise fails.
    Status GetStatus();
    void MarkPostponed() { status = Status::POSTPONED; }
    void MarkRequested() { status = Status::REQUESTED; }
    // STARTED whatever the status was; a slave may then activate.
    void MarkStarted();
    // Passes the default end condition of this tracker and of each started slave down the chain.
    void MarkSucceeded();
    void MarkSucceeded(bool failIfObliterated);
    // Fails the default end condition (passes it on a failproof step).
    void MarkFailed();
    // The step is withdrawn with its slaves; it never runs again.
    void MarkObliterated(Game& game);
    // The end conditions of this tracker and its slave chain, recalculated for the trigger.
    void RecalculateProgress(const TriggerPtr& trigger);
    // Null: the tracker has no tag.
    const std::optional<std::string>& Tag() const { return tag; }
    void SetTag(std::optional<std::string> newTag) { tag = std::move(newTag); }

    // The per-run value under the key as T; a missing key or another type is an error.
    template <class T>
    T GetDynamic(const std::string& key) const {
        auto found = dynamic.find(key);
        if (found == dynamic.end()) throw KeyNotFoundException("No session action value " + key);
        return std::any_cast<T>(found->second);
    }
    void SetDynamic(const std::string& key, std::any val) {
        dynamic.insert_or_assign(key, std::move(val));
    }

    // True until the first postponement, for a step that asks for a delay.
    bool ShouldSetPostponeTimer() const;
    // The tracker may be requested once the step's postpone seconds from now have passed.
    void StartPostponeTimer();

  private:
    SessionActionDefinitionPtr definition;
    ConditionPtr startConditions;
    Status status = Status::INITIAL;
    std::unique_ptr<ConditionState> activationProgress;
    std::unique_ptr<ConditionState> successProgress;
    bool manualSuccess = false;
    SessionActionDefinition::DynamicProperties dynamic;
    std::optional<std::string> tag;
    std::shared_ptr<SessionActionTracker> slave;
    bool enslaved = false;
    // Unset until the first postponement; UTC ticks.
    std::optional<int64_t> postponeComplete;
};

}  // namespace town
