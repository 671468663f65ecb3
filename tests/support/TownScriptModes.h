// What the town-script verbs that play through a game mode share: on the road they ask for the
// mode and wait for the frames that carry it out; off it, where no frame changes the session's
// mode, they run the registered mode's own steps at once.
#pragma once

#include <string_view>

#include "session/Session.h"
#include "session/SessionState.h"
#include "support/TownScript.h"

namespace town::test {

// The road's driver changes the session's modes frame by frame.
inline bool OnRoad(TownScript& script) { return script.Town().Driver() != nullptr; }

// The session is in the mode (its text form) with no change waiting.
inline bool InState(Session& session, std::string_view textForm) {
    return session.QueuedStateChanges().empty() &&
           std::string_view(session.TheState()->ToString()) == textForm;
}

// The shared instance registered under the name.
template <class Mode>
Mode& RegisteredMode(std::string_view name) {
    return static_cast<Mode&>(*Session::FindState(name)->state);
}

}  // namespace town::test
