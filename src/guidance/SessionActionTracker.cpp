/*
 * Keeps the state of one run of a guidance step and moves it from request to end. The Mark methods
 * for success and failure do not write a finished status; they feed a trigger to the end
 * conditions, and Status() turns the decided result into a finished status when it is next asked.
 * A step may have a slave, whose tracker is made in PreActivate, starts after its owner does and
 * shares its fate through walks down the chain. Starting, postponing, requesting and obliterating
 * write the status directly.
 */
#include "guidance/SessionActionTracker.h"

#include <cmath>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "platform/services/Clock.h"
#include "quests/DumbCondition.h"
#include "world/simulation/Trigger.h"

namespace town {

// The definition is copied, not moved, because the second argument reads it as well. A null one
// gets null start conditions and travels on to the last constructor, which throws.
SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition)
    : SessionActionTracker(definition, definition ? definition->StartConditions() : nullptr) {}

SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition,
                                           ConditionPtr startConditionsOverride)
    : SessionActionTracker(std::move(definition), std::move(startConditionsOverride), false,
                           std::nullopt, false) {}

SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition,
                                           ConditionPtr startConditionsOverride,
                                           std::optional<std::string> tag, bool slave)
    : SessionActionTracker(std::move(definition), std::move(startConditionsOverride), false,
                           std::move(tag), slave) {}

SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition,
                                           ConditionPtr startConditionsOverride, bool manualSuccess,
                                           std::optional<std::string> tag, bool slave)
    : definition(std::move(definition)),
      manualSuccess(manualSuccess),
      dynamic(Dictionary::Create()),
      tag(std::move(tag)),
      enslaved(slave) {
    // The parameter of the same name has been moved from by now, so the member must be named
    // through this.
    if (!this->definition) throw ArgumentException("A session-action tracker needs a definition");
    activationProgress = std::make_unique<ConditionState>(std::move(startConditionsOverride));
    successProgress = std::make_unique<ConditionState>(this->definition->SucceedConditions());
    this->definition->SetDynamicProperties(dynamic);
    // A constant start or end is decided here, before any event.
    activationProgress->Recalculate(nullptr, Trigger::Null());
    successProgress->Recalculate(nullptr, Trigger::Null());
}

// Asking can change the answer: a STARTED run whose end conditions have just passed becomes
// FINISHED_SUCCESS here and keeps that status afterwards. INITIAL, POSTPONED and ended runs are
// returned without examining the conditions, so an early success shows only once the run is
// requested.
SessionActionTracker::StatusCode SessionActionTracker::Status() {
    if (status != StatusCode::REQUESTED && status != StatusCode::STARTED) return status;
    switch (successProgress->Examine()) {
        case ConditionResult::PASS:
            status = StatusCode::FINISHED_SUCCESS;
            break;
        case ConditionResult::FAIL:
            status = definition->IsFailproof() ? StatusCode::FINISHED_SUCCESS
                                               : StatusCode::FINISHED_FAILURE;
            break;
        default:
            break;
    }
    return status;
}

const char* SessionActionTracker::StatusName(StatusCode code) {
    switch (code) {
        case StatusCode::INITIAL:
            return "INITIAL";
        case StatusCode::POSTPONED:
            return "POSTPONED";
        case StatusCode::REQUESTED:
            return "REQUESTED";
        case StatusCode::STARTED:
            return "STARTED";
        case StatusCode::FINISHED_SUCCESS:
            return "FINISHED_SUCCESS";
        case StatusCode::FINISHED_FAILURE:
            return "FINISHED_FAILURE";
        case StatusCode::OBLITERATED:
            return "OBLITERATED";
    }
    return "?";
}

bool SessionActionTracker::RepeatOnFail() const { return !enslaved && definition->RepeatOnFail(); }

bool SessionActionTracker::IsPostponeComplete() const {
    return IsPostponeComplete(platform::Clock::UtcNowTicks());
}

bool SessionActionTracker::IsPostponeComplete(int64_t nowTicks) const {
    // A tracker that was never postponed answers false, and the exact tick of the deadline already
    // counts as complete.
    return postponeComplete && *postponeComplete <= nowTicks;
}

bool SessionActionTracker::ShouldSetPostponeTimer() const {
    return !postponeComplete && definition->Postpone() > 0.0f;
}

void SessionActionTracker::StartPostponeTimer() {
    StartPostponeTimer(platform::Clock::UtcNowTicks());
}

void SessionActionTracker::StartPostponeTimer(int64_t nowTicks) {
    // The product is taken in double, since a float would lose ticks on long delays. A
    // postponement of 2.5 seconds adds 2.5 times kTicksPerSecond to now, rounded to a whole tick.
    postponeComplete = nowTicks + std::llround(static_cast<double>(definition->Postpone()) *
                                               platform::Clock::kTicksPerSecond);
}

void SessionActionTracker::MarkStarted() {
    status = StatusCode::STARTED;
    // The slave waits on a start condition that only such a trigger decides; its own status is not
    // touched here.
    if (slave) slave->activationProgress->Recalculate(nullptr, DumbCondition::PASS_TRIGGER());
}

void SessionActionTracker::MarkSucceeded() {
    SessionActionTracker* current = this;
    while (true) {
        current->MarkSucceeded(true);
        current = current->slave.get();
        // This reads the stored field, not Status(), so a slave whose end condition has just
        // passed still counts as STARTED and the walk goes on.
        if (!current || current->status != StatusCode::STARTED) break;
    }
}

void SessionActionTracker::MarkSucceeded(bool /*failIfObliterated*/) {
    RecalculateProgress(DumbCondition::PASS_TRIGGER());
}

void SessionActionTracker::MarkFailed() {
    // The trigger is chosen once, by this tracker's definition, and sent down the whole chain. A
    // failproof slave that receives the fail trigger still ends as a success, because Status()
    // applies its own setting.
    RecalculateProgress(definition->IsFailproof() ? DumbCondition::PASS_TRIGGER()
                                                  : DumbCondition::FAIL_TRIGGER());
}

void SessionActionTracker::MarkObliterated(Game& game) {
    for (SessionActionTracker* current = this; current; current = current->slave.get()) {
        // The status is set before the hook runs, so a definition that looks at the tracker in
        // OnObliterate sees an ended run.
        current->status = StatusCode::OBLITERATED;
        current->definition->OnObliterate(game, *current);
    }
}

void SessionActionTracker::ReActivate(Game& game) {
    // This must come before the slave is dropped, or the walk could not reach the slave's tracker.
    // That tracker stays OBLITERATED for whoever still holds it, and clearing didPreActivate lets
    // the next activation make a new one.
    MarkObliterated(game);
    definition->OnDestroy(game);
    slave.reset();
    didPreActivate = false;
    status = StatusCode::INITIAL;
}

void SessionActionTracker::RecalculateProgress(const TriggerPtr& trigger) {
    for (SessionActionTracker* current = this; current; current = current->slave.get())
        current->successProgress->Recalculate(nullptr, trigger);
}

void SessionActionTracker::PreActivate(Game& game) {
    if (didPreActivate) return;
    // Raised before the definition's hook, so a nested call from there returns at once and no
    // second slave is made.
    didPreActivate = true;
    definition->PreActivate(game, *this);
    // A slave's own slave is made the same way when that slave is pre-activated, so the chain
    // grows one link at a time.
    if (!definition->Slave()) return;
    // Undecided until this tracker starts, which passes it.
    slave = std::make_shared<SessionActionTracker>(
        definition->Slave(), std::make_shared<DumbCondition>(0), true, tag, true);
    if (game.sessionActionManager) game.sessionActionManager->Request(slave, game);
}

std::string SessionActionTracker::ToString() const {
    return std::string("SessionActionTracker:(status=") + StatusName(status) +
           ", definition=" + definition->ToString() + ", tag=" + tag.value_or("") +
           ", activationProgress=" + activationProgress->ToString() +
           ", successProgress=" + successProgress->ToString() +
           ", dynamics=" + MVUtils::DebugDictToString(dynamic) + ")";
}

bool SessionActionTracker::IsFinished(StatusCode status) {
    return status == StatusCode::FINISHED_SUCCESS || status == StatusCode::FINISHED_FAILURE ||
           status == StatusCode::OBLITERATED;
}

std::shared_ptr<SessionActionTracker> SessionActionTracker::Running(
    const std::weak_ptr<SessionActionTracker>& held) {
    std::shared_ptr<SessionActionTracker> tracker = held.lock();
    // Status() is asked instead of the stored field, so a run whose end conditions are already
    // decided is finished here and answered as null.
    return tracker && !IsFinished(tracker->Status()) ? tracker : nullptr;
}

}  // namespace town
