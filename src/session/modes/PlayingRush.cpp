// A world object's rush, offered for the player to confirm over the play mode's screens.
#include <memory>
#include <string>
#include <utility>

#include "gamestate/Game.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/Playing.h"
#include "world/simulation/Simulated.h"

namespace town {

void Session::Playing::ConfirmRush(Session& session, const std::shared_ptr<Simulated>& rushing) {
    // What the rush does is the object's business; only its parameters are known here.
    const std::shared_ptr<Simulated::RushParameters> rush = rushing->rushParameters;
    if (!rush) return;
    Session* const s = &session;
    auto complete = [s] { s->ChangeState("Playing", true); };
    session.properties->hardSpendActions = std::make_shared<HardSpendActions>(
        [s, rush] {
            if (rush->execute) rush->execute(*s);
        },
        rush->cost, rush->subject.value_or(std::string()), rush->did, complete,
        [s, rush, complete] {
            if (rush->cancel) rush->cancel(*s);
            complete();
        },
        [s, rush](bool canAfford, const CostPtr& cost) {
            if (rush->log) rush->log(*s, cost, canAfford);
        },
        rush->screenPosition);
    if (session.TheGame()) session.TheGame()->selected = rushing.get();
    session.ChangeState("HardSpendConfirm", false);
}

}  // namespace town
