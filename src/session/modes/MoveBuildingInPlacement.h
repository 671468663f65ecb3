// The mode that places an object just bought in the store or taken out of the inventory: no HUD,
// the one object dragged, accepted or rejected with the strip.
#pragma once

#include <memory>

#include "session/modes/MoveBuilding.h"

namespace town {

class Cost;
class KXGUIEvent;

class Session::MoveBuildingInPlacement : public Session::MoveBuilding {
  public:
    MoveBuildingInPlacement() : MoveBuilding("Session+MoveBuildingInPlacement") {}

    // An empty screen, the strip with its callbacks, the move's start taken anew; then the
    // base's entry.
    void OnEnter(Session& session) override;
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session) override;
    // On a blocked place "Cancel" and nothing else; otherwise the store object built and paid,
    // the inventory object placed back or the move recorded, then the common accept.
    void AcceptPlacement(Session& session) override;

    // A touch is in progress; the mode starts as if one were.
    bool m_bTouchBegan = false;
    // The current touch drags the object with the camera.
    bool userCameraActive = false;

  protected:
    // A placement's start is taken on every entry, so its old box says nothing of the flags.
    bool StoodInTown(Session&) override { return false; }

  private:
    // False, with the error logged and a report made, without a game, a selected object or
    // its identity.
    bool CanHandle(Session& session);
    void TouchEnded(Session& session, KXGUIEvent& evt);
    void TouchMoved(Session& session, KXGUIEvent& evt);
    // Builds and pays a store object: its worker, its construction, its price.
    void BuildPurchase(Session& session, Simulated& selected);
    // The store's purchase cost of the object's definition; null when it has none.
    static std::shared_ptr<Cost> CatalogCost(Session& session, Simulated& selected);
    // The accepted placement's analytics: the item placement and the placement hook.
    static void ReportPlacement(Session& session, Simulated& selected, bool fromInventory);
};

}  // namespace town
