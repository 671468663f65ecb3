// What the two land-expansion modes share: the purchase once the price can be paid, the turn to
// the insufficient-resources dialog, and the dialog posted under
// "expansion".
#pragma once

#include <functional>
#include <memory>

#include "content/Cost.h"
#include "gui/screens/KXUIBuilder.h"
#include "session/Session.h"

namespace town {

class KXGUIScreen;
class TerrainSlot;

class ExpansionPurchase {
  public:
    // The mailbox key of the expansion dialog shown last.
    static constexpr const char* EXPANSION_KEY = "expansion";

    // "PurchaseExpansion", the price spent, the slot granted to the town (its land, the signs,
    // the border strip, PURCHASE to its landmarks then its debris, "ne", the analytics), with
    // "Purchase" as well when asked, then "Playing" in a new screen context.
    static void Complete(Session& session, TerrainSlot& slot, const CostPtr& cost,
                         bool playPurchase);
    // "Error", the posted dialog hidden, and the insufficient-resources dialog for the slot.
    static void ShortOfMoney(Session& session, const TerrainSlot& slot, const CostPtr& cost,
                             std::function<void()> ok, std::function<void()> cancel);
    // Whether the game's player can pay the price.
    static bool CanPay(Session& session, const CostPtr& cost);
    // The price as the dialogs show it: icon texture to amount.
    static KXUIBuilder::Resources DisplayPrice(Session& session, const CostPtr& cost);
    // Releases the top screen when a dialog was posted before, then posts the new one.
    static void ReleasePosted(Session& session);
    static void Post(Session& session, const std::shared_ptr<KXGUIScreen>& dialog);
    // The slot's selection dropped on the session's terrain, when there still is one.
    static void DropSelection(Session& session, const std::shared_ptr<TerrainSlot>& slot);
    // Takes the posted dialog and lets it go.
    static void DropPosted(Session& session);
    // The dialog's guidance handler registered under the mode's name, the world's handler on,
    // and "Dialog_Expansion" played: the end of both modes' dialog set-up.
    static void AnnounceDialog(Session& session, const char* guidanceHandler,
                               const std::shared_ptr<KXGUIScreen>& dialog);
};

}  // namespace town
