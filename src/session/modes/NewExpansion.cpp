/*
 * Sells the selected terrain slot through a dialog. OnEnter switches the camera's input off and
 * calls ShowDialog; the dialog's OK runs PurchaseExpansion, and its cancel drops the selection and
 * returns to "Playing". The slot's inUse flag, changed under Session::expandLock, marks a purchase
 * in progress or done. When the money is short, ExpansionPurchase::ShortOfMoney gets two
 * callbacks, one to try again and one to give up, and both clear the flag.
 */
#include "session/modes/NewExpansion.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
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

// Takes the lock that guards the exchange in PurchaseExpansion. It is not recursive, so never call
// this while holding it.
void SetInUse(TerrainSlot& slot, bool inUse) {
    const std::lock_guard<std::mutex> lock(Session::expandLock);
    slot.inUse.store(inUse);
}

}  // namespace

void Session::NewExpansion::OnEnter(Session& session) {
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
    ShowDialog(session);
    ModeStep::HoldDialogsForPlay(session);
}

void Session::NewExpansion::OnLeave(Session& session) {
    Playing::PlaySound(session, std::string("CloseMenu"));
    ExpansionPurchase::DropPosted(session);
    const std::shared_ptr<Game>& game = session.TheGame();
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr)
        guidance->RemoveHandler(GUIDANCE_HANDLER);
}

void Session::NewExpansion::OnUpdate(Session& session) { ModeStep::StepWorld(session, false); }

void Session::NewExpansion::HandleKXGUIEvent(KXGUIEvent&, Session&) {}

void Session::NewExpansion::ShowDialog(Session& session) {
    ExpansionPurchase::ReleasePosted(session);
    const std::shared_ptr<Game> game = session.TheGame();
    const TerrainSlotPtr slot = game && game->terrain ? game->terrain->SelectedSlot() : nullptr;
    if (!slot) {
        // Only ShowDialog ends here: OnEnter still goes on to hold the dialogs for the play mode.
        session.ChangeState("Playing", true);
        return;
    }
    game->terrain->HighlightSelection(slot);
    const CostPtr cost = game->terrain->GetExpansionCost(*slot);
    Session* const s = &session;
    KXUIBuilder::MakeAndPushEmptyUI(s, nullptr);
    const std::shared_ptr<KXGUIScreen> dialog =
        KXUIBuilder::ConfirmationScreen(KXUIBuilder::MakeAndPushExpansionDialog(
            s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
            "!!EXPANSION_TITLE", "!!EXPANSION_MESSAGE", "!!PREFAB_OK",
            std::string("!!PREFAB_CANCEL"), ExpansionPurchase::DisplayPrice(session, cost),
            [this, s] { PurchaseExpansion(*s); },
            [s, slot] {
                // Acts on the slot the dialog was opened for, whatever is selected by now; the OK
                // action reads the selection again instead.
                ExpansionPurchase::DropSelection(*s, slot);
                s->ChangeState("Playing", true);
            },
            false));
    // The dialog may be null. Placing and posting it are then skipped, but AnnounceDialog below is
    // still called with the null pointer.
    if (dialog) {
        if (session.TheCamera) {
            const platform::Vector2 centre = session.TheCamera->ScreenCenter();
            dialog->SetPosition(centre.x, centre.y, 0);
        }
        ExpansionPurchase::Post(session, dialog);
    }
    ExpansionPurchase::AnnounceDialog(session, GUIDANCE_HANDLER, dialog);
}

void Session::NewExpansion::PurchaseExpansion(Session& session) {
    const std::shared_ptr<Game> game = session.TheGame();
    const TerrainSlotPtr slot = game && game->terrain ? game->terrain->SelectedSlot() : nullptr;
    // Starts true so that a missing slot leaves by the same way as one already in use.
    bool skip = true;
    {
        const std::lock_guard<std::mutex> lock(Session::expandLock);
        // The exchange returns the old value and sets the flag in one step: the first OK gets
        // false and goes on to pay, a second gets true and returns to "Playing". The lock ends
        // with this block, because the callbacks below take it again through SetInUse.
        if (slot) skip = slot->inUse.exchange(true);
    }
    if (skip) {
        session.ChangeState("Playing", true);
        return;
    }
    const CostPtr cost = game->terrain->GetExpansionCost(*slot);
    if (ExpansionPurchase::CanPay(session, cost)) {
        ExpansionPurchase::Complete(session, *slot, cost, false);
        return;
    }
    Session* const s = &session;
    ExpansionPurchase::ShortOfMoney(
        session, *slot, cost,
        [this, s, slot] {
            // Must come before the retry: PurchaseExpansion would otherwise find the flag set by
            // this same attempt and leave without buying. The retry works out the cost and the
            // means to pay afresh.
            SetInUse(*slot, false);
            PurchaseExpansion(*s);
        },
        [s, slot] {
            ExpansionPurchase::DropSelection(*s, slot);
            // Giving up frees the slot, so a later visit can buy it.
            SetInUse(*slot, false);
            s->ChangeState("Playing", true);
        });
}

}  // namespace town
