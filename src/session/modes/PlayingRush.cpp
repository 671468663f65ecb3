// A world object's rush, offered for the player to confirm.
#include "session/modes/Playing.h"

namespace town {

void Session::Playing::ConfirmRush(Session& session, const std::shared_ptr<Simulated>& rushing) {
    (void)session;
    (void)rushing;
}

void Session::Playing::ExplainComingSoon(Session& session, Simulated& clicked) {
    (void)session;
    (void)clicked;
}

}  // namespace town
