/*
 * Asks the player to confirm a premium spend and keeps the asking price current. OnEnter takes the
 * record that the caller left in the session properties, builds the accept and decline actions
 * from it and pushes the bubble. OnUpdate recomputes the amount and declines by itself once
 * nothing is left to pay. OnLeave takes down the bubble, the guidance handler and the stored
 * actions, so the record has to be in the properties before the mode is entered.
 */
#include "session/modes/HardSpendConfirm.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/localization/Language.h"
#include "guidance/GuidanceService.h"
#include "platform/engine/Engine.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/HardSpendPassthrough.h"
#include "session/modes/ModeStep.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

int32_t PlayerLevel(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
}

GuidanceService* GuidanceOf(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game ? game->services.guidance.get() : nullptr;
}

// Answers true whenever the question cannot be judged (no cost, game or resource manager), so only
// a proven shortage counts as unable to pay.
bool CanPay(const Session& session, const CostPtr& cost) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!cost || !cost->ResourceAmounts() || !game || !game->resourceManager) return true;
    return Cost::GetResourcesStillRequired(*cost->ResourceAmounts(), *game->resourceManager)
        .empty();
}

}  // namespace

void Session::HardSpendConfirm::PostDialogsWhenNeeded(Session& session) {
    ModeStep::HoldDialogsForPlay(session);
}

void Session::HardSpendConfirm::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    // The shared pointer is copied so that the closures below keep the record alive even after the
    // properties have dropped it.
    const std::shared_ptr<HardSpendActions> spend = properties.hardSpendActions;
    PostDialogsWhenNeeded(session);
    Session* const s = &session;
    auto accept = [s] { s->ChangeState("HardSpendPassthrough", false); };
    HardSpendActions::Action decline;
    if (spend && spend->cancel)
        decline = spend->cancel;
    else
        decline = [s] { s->ChangeState("Playing", true); };
    // The rejection is logged at the price of the moment it happens.
    // Only a decline lets the record go as the bubble leaves: an accept hands it on to the
    // pass-through mode, which pays with it.
    properties.denialActions = [s, decline, spend] {
        // The decline action runs before the logging, and the price is evaluated after it, through
        // the captured record and not through the properties.
        decline();
        if (s->Analytics)
            s->Analytics->LogPlayerRejectHardSpend(
                spend ? HardSpendActions::PremiumAmount(spend->CostNow()) : 0, PlayerLevel(*s));
        // Left for OnLeave to run; accept sets no clean-up, which is how the record survives into
        // the next mode.
        s->properties->cleanUp = [s] { HardSpendPassthrough::ClearSpendProperties(*s); };
    };
    // denialActions is already set at this point, so without a record the next OnUpdate finds none
    // and declines back to "Playing".
    if (!spend) return;
    properties.microConfirmDialog = KXUIBuilder::MakeAndPushJjMicroConfirmDialog(
        s, nullptr, Language::Get("!!PREFAB_CONFIRM_PURCHASE_SHORT"), spend->cost, accept,
        properties.denialActions, spend->screenPosition);
    if (GuidanceService* guidance = GuidanceOf(session)) {
        // The list stays empty when no bubble could be built; the handler is registered all the
        // same.
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        if (properties.microConfirmDialog)
            screens.push_back(KXUIBuilder::JjMicroConfirmScreen(properties.microConfirmDialog));
        guidance->RegisterUiHandler(session, HARD_SPEND_CONFIRM_HANDLER, std::move(screens));
        guidance->EnableSimulationHandler(session, true);
    }
    const CostPtr now = spend->CostNow();
    // A shortage changes only the log and the sound. The bubble stays open, and accepting leads to
    // HardSpendPassthrough, which checks the resources again at its own price.
    if (!CanPay(session, now)) {
        if (spend->logSpend) spend->logSpend(false, now);
        if (session.Analytics)
            session.Analytics->LogPlayerConfirmHardSpend(HardSpendActions::PremiumAmount(now),
                                                         false, PlayerLevel(session));
        GUISessionHooks::Play(session.TheSoundEffectManager, "Error");
    } else {
        GUISessionHooks::Play(session.TheSoundEffectManager, "HighlightItem");
    }
}

void Session::HardSpendConfirm::OnUpdate(Session& session) {
    ModeStep::StepWorld(session, true);
    SessionProperties& properties = *session.properties;
    // A copy: declining may change what the properties hold.
    const std::function<void()> deny = properties.denialActions;
    if (!properties.hardSpendActions) {
        if (deny) deny();
        return;
    }
    // With a rush price falling 2, 1, 0 over time, the bubble shows each amount in turn, and the
    // frame that computes 0 also declines.
    const int32_t amount = HardSpendActions::PremiumAmount(properties.hardSpendActions->CostNow());
    if (properties.microConfirmDialog)
        KXUIBuilder::SetJjMicroConfirmHardAmount(*properties.microConfirmDialog, amount);
    // Nothing is left to pay: the timer ran out while the bubble was open.
    if (amount < 1 && deny) deny();
}

void Session::HardSpendConfirm::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    // The bubble is the top screen; without one (no template) the screens below stay.
    if (properties.microConfirmDialog) KXUIBuilder::ReleaseTopScreen();
    if (properties.cleanUp) {
        // The function is moved out and the field cleared before the call, so a clean-up that
        // touches the properties does not destroy the function while it runs, and a later leave
        // cannot repeat it.
        const std::function<void()> cleanUp = std::move(properties.cleanUp);
        properties.cleanUp = nullptr;
        cleanUp();
    }
    properties.microConfirmDialog.reset();
    // Dropping the action also releases its hold on the spend record.
    properties.denialActions = nullptr;
    if (GuidanceService* guidance = GuidanceOf(session))
        guidance->RemoveHandler(HARD_SPEND_CONFIRM_HANDLER);
}

}  // namespace town
