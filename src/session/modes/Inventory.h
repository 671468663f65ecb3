// The inventory mode: the stored buildings and unlocked movies over a frozen town; a building is
// taken out into placing, a movie played and the mode returned to.
#pragma once

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;
class KXInventoryItem;

class Session::Inventory : public Session::State {
  public:
    static constexpr const char* FROM_INVENTORY = "FromInventory";
    static constexpr const char* ASSOCIATED_ENTITIES = "AssociatedEntities";
    static constexpr const char* INVENTORY_UI_HANDLER = "inventory_ui";

    // Set once the first inventory dialog of the process has finished loading: until then its
    // close action does nothing. Never cleared.
    bool didFinishInitialization = false;

    Inventory() : State("Session+Inventory") {}

    // Drops cleared, the menu sound and wipe, the frozen town, the reduced HUD, the inventory
    // dialog, dialogs held for play and guidance.
    void OnEnter(Session& session) override;
    // The sound, guidance and the HUD let go of and the town unfrozen; camera input stays off.
    void OnLeave(Session& session) override;
    // The world runs on behind the inventory.
    void OnUpdate(Session& session) override;
    // Touches no screen takes are ignored.
    void HandleKXGUIEvent(KXGUIEvent& event, Session& session);

    // The dialog's first report that it may close.
    void InventoryLoadingFinished();

    // The close action: "Editing" when the editing modes sent the player here, else "Playing".
    void Close(Session& session);
    // The stored building out of the inventory and into placing at the middle of the view.
    static void TakeOutBuilding(Session& session, KXInventoryItem* item);
    // The movie played, the mode returned to afterwards.
    static void PlayMovie(Session& session, KXInventoryItem* item);
};

}  // namespace town
