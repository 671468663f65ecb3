#include "session/modes/SellControl.h"

#include <utility>

#include "gui/screens/KXUIBuilder.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MoveBuildingInEdit.h"
#include "world/simulation/Simulated.h"

namespace town {

Session::SellControl::SellControl(Simulated& toSell, bool isEnabled, std::string sellError)
    : toSell(&toSell), isEnabled(isEnabled), sellError(std::move(sellError)) {
    Initialize(WhileAlive(toSell, [this](Session& session) { Click(session); }), nullptr, "Sell");
}

void Session::SellControl::Click(Session& session) {
    // A refused sale with a reason still opens the confirmation, which shows the reason.
    if (!isEnabled && sellError.empty()) return;
    if (!sellError.empty()) session.AddAsyncResponse("sell_error", Value(sellError));
    session.AddAsyncResponse("to_sell", Value::FromObject(toSell->shared_from_this()));
    session.properties->waitToDecidePlacement = true;
    session.AddAsyncResponse(
        "in_state_move_in_edit",
        Value(dynamic_cast<MoveBuildingInEdit*>(session.TheState()) != nullptr));
    session.ChangeState("SellBuildingConfirmation", true);
}

void Session::SellControl::DynamicUpdate(Session& session) {
    (void)session;
    KXUIBuilder::UpdateButton(button.get(), isEnabled);
}

}  // namespace town
