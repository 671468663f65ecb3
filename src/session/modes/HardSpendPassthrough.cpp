#include "session/modes/HardSpendPassthrough.h"

#include "session/SessionSessionProperties.h"

namespace town {

void Session::HardSpendPassthrough::OnEnter(Session& session) { (void)session; }

void Session::HardSpendPassthrough::OnLeave(Session& session) { ClearSpendProperties(session); }

void Session::HardSpendPassthrough::ClearSpendProperties(Session& session) {
    session.properties->overrideSimulatedToRush.reset();
    session.properties->hardSpendActions.reset();
}

}  // namespace town
