#include "guidance/SessionActionTracker.h"

#include <cmath>

#include "foundation/Exception.h"
#include "platform/services/Clock.h"

namespace town {

SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition)
    : definition(std::move(definition)) {
    if (!this->definition) throw ArgumentException("A session-action tracker needs a definition");
    startConditions = this->definition->StartConditions();
}

void SessionActionTracker::MarkObliterated(Game& /*game*/) { status = Status::OBLITERATED; }

bool SessionActionTracker::ShouldSetPostponeTimer() const {
    return !postponeComplete && definition->Postpone() > 0.0f;
}

void SessionActionTracker::StartPostponeTimer() {
    postponeComplete =
        platform::Clock::UtcNowTicks() + std::llround(static_cast<double>(definition->Postpone()) *
                                                      platform::Clock::kTicksPerSecond);
}

}  // namespace town
