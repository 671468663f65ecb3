/*
 * Carries out a spend that was accepted in the confirmation bubble, entirely within OnEnter. It
 * prices the record once, then takes one of three roads: the insufficient-resources handler,
 * payment through execute and complete, or cancel when there is no usable price. OnLeave forgets
 * the record whichever road was taken.
 */
#include "session/modes/HardSpendPassthrough.h"

#include <memory>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/HardSpendConfirm.h"

namespace town {

void Session::HardSpendPassthrough::OnEnter(Session& session) {
    // This local copy keeps the record and its callbacks alive while they run, even if one of them
    // clears the properties.
    const std::shared_ptr<HardSpendActions> spend = session.properties->hardSpendActions;
    if (!spend) {
        MVUtils::DebugLog("we should not be rushing without a cost");
        session.ChangeState("Playing", true);
        return;
    }
    // Evaluated once, so the check, the caller's log and the analytics all see the same price.
    const CostPtr cost = spend->CostNow();
    const std::shared_ptr<Game>& game = session.TheGame();
    ResourceManager* resources = game ? game->resourceManager.get() : nullptr;
    if (cost && cost->ResourceAmounts() && resources &&
        !Cost::GetResourcesStillRequired(*cost->ResourceAmounts(), *resources).empty()) {
        Session::InsufficientResourcesHandler(session, spend->subjectText, spend->subjectDID,
                                              spend->complete, spend->cancel, cost);
        return;
    }
    HardSpendConfirm::PostDialogsWhenNeeded(session);
    // Only an empty or absent amount map counts as no price. A map holding HARD_CURRENCY 0 is not
    // empty and still runs execute.
    if (cost && cost->ResourceAmounts() && !cost->ResourceAmounts()->empty()) {
        if (spend->logSpend) spend->logSpend(true, cost);
        if (session.Analytics)
            session.Analytics->LogPlayerConfirmHardSpend(
                HardSpendActions::PremiumAmount(cost), true,
                resources ? resources->PlayerLevelAmount() : 0);
        GUISessionHooks::Play(session.TheSoundEffectManager, "Rush");
        // execute has to come first, because complete changes the game mode.
        if (spend->execute) spend->execute();
        if (spend->complete) spend->complete();
        return;
    }
    MVUtils::ErrorLog("Could not figure out rush cost. Something has gone wrong.");
    if (spend->cancel) spend->cancel();
}

void Session::HardSpendPassthrough::OnLeave(Session& session) { ClearSpendProperties(session); }

// Static so that the decline in HardSpendConfirm can share it; resetting pointers that are already
// empty does nothing.
void Session::HardSpendPassthrough::ClearSpendProperties(Session& session) {
    session.properties->overrideSimulatedToRush.reset();
    session.properties->hardSpendActions.reset();
}

}  // namespace town
