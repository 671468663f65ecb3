// How long a script step waits for an answer that comes from another thread (the loopback
// network): a step gives up only once both its town-time limit and a floor of wall time have
// passed, so a loaded machine that starves the network thread does not fail it early.
#pragma once

#include <chrono>
#include <string>

#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "support/TownScript.h"

namespace town::test {

// Starts the step's clocks on its first call; true once "within" seconds of town time (the
// default when the step has none) and at least 20 s of wall time have gone by since.
inline bool WaitedPast(TownScript& script, const DictPtr& step, double fallbackWithin) {
    using Clock = std::chrono::steady_clock;
    const double wallNow = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (!step->ContainsKey("_since")) {
        step->Set("_since", script.Town().Time());
        step->Set("_wall", wallNow);
    }
    const double within =
        step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : fallbackWithin;
    return script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within &&
           wallNow - MVUtils::LoadDouble(step, "_wall") > 20.0;
}

// Forgets the step's clocks once it has ended, so a repeated step starts afresh.
inline void EndWait(const DictPtr& step) {
    step->Remove("_since");
    step->Remove("_wall");
}

}  // namespace town::test
