/*
 * Wires the reject button to a press that runs the mode's posted callback, then its own optional
 * one.
 */
#include "session/modes/RejectControl.h"

#include <utility>

namespace town {

Session::RejectControl::RejectControl(std::function<void()> after) {
    Initialize([this](Session& session) { Click(session); }, std::move(after), "Reject");
}

void Session::RejectControl::Click(Session& session) {
    RunPostedCallback(session, "InteractionStrip_RejectCallback");
    if (callback) callback();
}

}  // namespace town
