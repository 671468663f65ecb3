/*
 * Answers each request for a control with a newly made shared object, and passes the other two
 * requests on to the game's selection pointer and to a timebar group. The only state is a
 * reference to the game, so the game must outlive this service.
 */
#include "session/modes/ModeSelection.h"

#include <memory>
#include <utility>

#include "gamestate/Game.h"
#include "session/modes/AcceptPlacementControl.h"
#include "session/modes/ClearDebrisControl.h"
#include "session/modes/RejectControl.h"
#include "session/modes/RotateControl.h"
#include "session/modes/SellControl.h"
#include "session/modes/StashControl.h"
#include "session/modes/TimebarGroup.h"

namespace town {

SelectionService::ControlPtr ModeSelection::StashControl(Simulated& toStash, bool enabled,
                                                         std::string error) {
    // The Session:: prefix is needed: inside this class the bare name finds the method, not the
    // control type. The same holds for the other controls.
    return std::make_shared<Session::StashControl>(toStash, enabled, std::move(error));
}

SelectionService::ControlPtr ModeSelection::SellControl(Simulated& toSell, bool enabled,
                                                        std::string error) {
    return std::make_shared<Session::SellControl>(toSell, enabled, std::move(error));
}

SelectionService::ControlPtr ModeSelection::AcceptPlacementControl() {
    return std::make_shared<Session::AcceptPlacementControl>();
}

SelectionService::ControlPtr ModeSelection::RotateControl(Simulated& toRotate, bool enabled,
                                                          Simulation* world) {
    return std::make_shared<Session::RotateControl>(toRotate, enabled, world);
}

SelectionService::ControlPtr ModeSelection::RejectControl() {
    return std::make_shared<Session::RejectControl>();
}

SelectionService::ControlPtr ModeSelection::ClearDebrisControl(Simulated& debris) {
    return std::make_shared<Session::ClearDebrisControl>(debris);
}

// A raw pointer is stored, so being selected does not keep an object alive. Null means that
// nothing is selected.
void ModeSelection::SetSelected(Simulated* selected) { game_.selected = selected; }

// The bars belong to the screen builder's pool; the group only opens them.
void ModeSelection::OpenSelectedTimebar(Session& session) {
    Session::TimebarGroup().ActivateOnSelected(session);
}

}  // namespace town
