/*
 * Lets the player buy land by tapping slots on the terrain. A tap that the terrain accepts changes
 * its selected slot, and ShowDialog opens a confirmation for that slot; accepting leads to
 * PurchaseExpansion, which either completes the purchase or turns to the insufficient-resources
 * dialog. The selection lives in the terrain and the open dialog in the session's mailbox, so each
 * step reads them afresh.
 */
#include "session/modes/Expanding.h"

#include <memory>
#include <string>
#include <vector>

#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/GuidanceService.h"
#include "presentation/KXCamera.h"
#include "session/modes/ExpansionPurchase.h"
#include "session/modes/ModeStep.h"
#include "session/modes/Playing.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"

namespace town {

namespace {

// The dialog released by its own button: it is no longer the posted one, so a later dialog
// does not release the screen under it.
void ReleaseOwnDialog(Session& session) {
    KXUIBuilder::ReleaseTopScreen();
    ExpansionPurchase::DropPosted(session);
}

}  // namespace

void Session::Expanding::OnEnter(Session& session) {
    Session* const s = &session;
    KXUIBuilder::MakeAndPushAcceptUI(
        s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { s->ChangeState("Playing", true); });
    ModeStep::HoldDialogsForPlay(session);
    if (const std::shared_ptr<Game>& game = session.TheGame(); game && game->terrain)
        game->terrain->OutlineAvailableExpansionSlots(*game);
}

void Session::Expanding::OnLeave(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->terrain) game->terrain->HideAvailableExpansionSlots();
    // A dialog still posted belongs to this mode's screens, which go with it.
    ExpansionPurchase::DropPosted(session);
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr)
        guidance->RemoveHandler(GUIDANCE_HANDLER);
}

void Session::Expanding::OnUpdate(Session& session) { ModeStep::StepWorld(session, false); }

void Session::Expanding::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    if (evt.type != Quen::ZNEvent::TAP) return;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->terrain || !session.TheCamera) return;
    Terrain& terrain = *game->terrain;
    // Read before ProcessTap, which can change the selection; afterwards the old slot could no
    // longer be found.
    const TerrainSlotPtr previous = terrain.SelectedSlot();
    // A tap the terrain does not accept ends here, leaving an open dialog as it is.
    if (!terrain.ProcessTap(session.TheCamera->ScreenPointToRay(evt.position), *game)) return;
    // The old slot gets its plain outline back before ShowDialog highlights the new one. When the
    // same slot is tapped twice, it is outlined and then highlighted again.
    if (previous) previous->DrawOutline();
    ShowDialog(session);
}

void Session::Expanding::ShowDialog(Session& session) {
    // Must come before the new dialog is pushed, because it releases whatever screen is on top.
    // Tapping slot A and then slot B releases A's dialog here, then pushes and posts B's.
    ExpansionPurchase::ReleasePosted(session);
    const std::shared_ptr<Game> game = session.TheGame();
    const TerrainSlotPtr slot = game && game->terrain ? game->terrain->SelectedSlot() : nullptr;
    if (!slot) return;
    game->terrain->HighlightSelection(slot);
    const CostPtr cost = game->terrain->GetExpansionCost(*slot);
    Session* const s = &session;
    const std::shared_ptr<KXGUIScreen> dialog =
        KXUIBuilder::ConfirmationScreen(KXUIBuilder::MakeAndPushConfirmationDialog(
            s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
            "!!EXPANSION_TITLE", "!!EXPANSION_MESSAGE", "!!PREFAB_OK",
            std::string("!!PREFAB_CANCEL"), ExpansionPurchase::DisplayPrice(session, cost),
            [this, s] {
                // Released first, since the purchase can change mode or open another dialog. It
                // also empties the mailbox key, so ShortOfMoney finds no posted dialog to hide on
                // this path.
                ReleaseOwnDialog(*s);
                PurchaseExpansion(*s);
            },
            [s, slot] {
                ReleaseOwnDialog(*s);
                // The lambda shares ownership of the slot, so cancelling acts on the slot this
                // dialog was opened for, whatever is selected by then.
                ExpansionPurchase::DropSelection(*s, slot);
                slot->DrawOutline();
            },
            false));
    // A null dialog is not posted; otherwise the next ReleasePosted could release a screen that is
    // not an expansion dialog.
    if (dialog) ExpansionPurchase::Post(session, dialog);
    ExpansionPurchase::AnnounceDialog(session, GUIDANCE_HANDLER, dialog);
}

void Session::Expanding::PurchaseExpansion(Session& session) {
    const std::shared_ptr<Game> game = session.TheGame();
    const TerrainSlotPtr slot = game && game->terrain ? game->terrain->SelectedSlot() : nullptr;
    if (!slot) {
        session.ChangeState("Playing", true);
        return;
    }
    // The price is worked out again instead of being carried over from the dialog, so the check
    // and the payment use the same current value.
    const CostPtr cost = game->terrain->GetExpansionCost(*slot);
    if (ExpansionPurchase::CanPay(session, cost)) {
        ExpansionPurchase::Complete(session, *slot, cost, true);
        return;
    }
    Session* const s = &session;
    // Accepting runs the whole purchase again, including the CanPay check, so a player who is
    // still short comes back to this offer instead of being charged.
    ExpansionPurchase::ShortOfMoney(
        session, *slot, cost, [this, s] { PurchaseExpansion(*s); },
        [s, slot] {
            ExpansionPurchase::DropSelection(*s, slot);
            s->ChangeState("Expanding", true);
        });
}

}  // namespace town
