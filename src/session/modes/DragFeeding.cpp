#include "session/modes/DragFeeding.h"

namespace town {

Session::DragFeeding::DragOutHandler Session::DragFeeding::SwitchToFn(Session& session) {
    Session* const s = &session;
    return [s](int32_t productId, Quen::ZNEvent& touch) { SwitchTo(*s, productId, touch); };
}

void Session::DragFeeding::SwitchTo(Session& session, int32_t productId,
                                    Quen::ZNEvent& triggeringEvent) {
    (void)productId;
    (void)triggeringEvent;
    session.ChangeState("DragFeeding", true);
}

}  // namespace town
