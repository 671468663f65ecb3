#include "guidance/SessionActionTracker.h"

#include <cmath>

#include "foundation/Exception.h"
#include "platform/services/Clock.h"
#include "quests/DumbCondition.h"
#include "world/simulation/Trigger.h"

namespace town {

SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition)
    : SessionActionTracker(definition, definition ? definition->StartConditions() : nullptr, false,
                           std::nullopt, false) {}

SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition,
                                           ConditionPtr startConditionsOverride, bool manualSuccess,
                                           std::optional<std::string> tag, bool slave)
    : definition(std::move(definition)),
      startConditions(std::move(startConditionsOverride)),
      manualSuccess(manualSuccess),
      tag(std::move(tag)),
      enslaved(slave) {
    if (!this->definition) throw ArgumentException("A session-action tracker needs a definition");
    if (!startConditions || !this->definition->SucceedConditions())
        throw ArgumentException("A session-action tracker needs its start and end conditions");
    activationProgress = std::make_unique<ConditionState>(startConditions);
    successProgress = std::make_unique<ConditionState>(this->definition->SucceedConditions());
    this->definition->SetDynamicProperties(dynamic);
    // A condition decided without an event (a constant one) is decided here.
    activationProgress->Recalculate(nullptr, Trigger::Null());
    successProgress->Recalculate(nullptr, Trigger::Null());
}

SessionActionTracker::Status SessionActionTracker::GetStatus() {
    if (status != Status::REQUESTED && status != Status::STARTED) return status;
    switch (successProgress->Examine()) {
        case ConditionResult::PASS:
            status = Status::FINISHED_SUCCESS;
            break;
        case ConditionResult::FAIL:
            status =
                definition->IsFailproof() ? Status::FINISHED_SUCCESS : Status::FINISHED_FAILURE;
            break;
        default:
            break;
    }
    return status;
}

void SessionActionTracker::MarkStarted() {
    status = Status::STARTED;
    if (slave) slave->activationProgress->Recalculate(nullptr, DumbCondition::PASS_TRIGGER());
}

void SessionActionTracker::MarkSucceeded(bool /*failIfObliterated*/) {
    RecalculateProgress(DumbCondition::PASS_TRIGGER());
}

void SessionActionTracker::MarkSucceeded() {
    SessionActionTracker* current = this;
    while (current) {
        current->MarkSucceeded(true);
        current = current->slave && current->slave->status == Status::STARTED ? current->slave.get()
                                                                              : nullptr;
    }
}

void SessionActionTracker::MarkFailed() {
    RecalculateProgress(definition->IsFailproof() ? DumbCondition::PASS_TRIGGER()
                                                  : DumbCondition::FAIL_TRIGGER());
}

void SessionActionTracker::RecalculateProgress(const TriggerPtr& trigger) {
    for (SessionActionTracker* current = this; current; current = current->slave.get())
        current->successProgress->Recalculate(nullptr, trigger);
}

void SessionActionTracker::MarkObliterated(Game& game) {
    for (SessionActionTracker* current = this; current; current = current->slave.get()) {
        current->status = Status::OBLITERATED;
        current->definition->OnObliterate(game, *current);
    }
}

bool SessionActionTracker::ShouldSetPostponeTimer() const {
    return !postponeComplete && definition->Postpone() > 0.0f;
}

void SessionActionTracker::StartPostponeTimer() {
    postponeComplete =
        platform::Clock::UtcNowTicks() + std::llround(static_cast<double>(definition->Postpone()) *
                                                      platform::Clock::kTicksPerSecond);
}

}  // namespace town
