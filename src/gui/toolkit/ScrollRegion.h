// A clipped portal over a rectangle of the screen: content placed below the portal's node is
// drawn only inside the rectangle, and the touches that reach the region go to ScrollEvent.
#pragma once

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/ITouchable.h"
#include "gui/toolkit/ZNEventDispatcher.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class GUIMainView;
class GUISubView;

class ScrollRegion : public platform::Component, public Quen::ITouchable {
  public:
    // In GUI pixels.
    platform::Vector2 size{200.0f, 100.0f};
    GUIMainView* mainView = nullptr;
    // Owned: destroying the region destroys the portal's object.
    GUISubView* subView = nullptr;
    // In world units: the node marks the lower-left corner.
    platform::Rect worldRect;
    // Fired once both the main view and the portal have started.
    ReadyEventDispatcher ReadyEvent;
    Quen::ZNEventDispatcher ScrollEvent;
    bool mainViewReady = false;
    bool subViewReady = false;

    platform::Transform* tform() override;
    // Answers the OR of ScrollEvent's listeners.
    bool TouchEvent(Quen::ZNEvent& evt) override { return ScrollEvent.FireEvent(evt); }
    // The portal's node: content to be scrolled goes below it.
    platform::Transform* SubViewTform();
    bool Visible();
    // Switches the portal's camera and every active body below the portal.
    void SetVisible(bool visible);
    platform::Bounds GetTotalBounds();
    platform::Rect GetWorldRect() const { return worldRect; }
    // The portal's ScreenToWorld of (x, y) at the portal node's z.
    platform::Vector3 ScreenToWorld(platform::Vector2 pos);
    // Takes the node's current place and the size into worldRect and the portal.
    void MatchSubView();
    // Hands the event to the portal as a RESET.
    void ResetContents(Quen::ZNEvent& evt);
    // Moves every child of the region below the portal's node.
    void MoveChildrenToSubView();
    void CreateSubView();
    void SendPostInitializationReadyEvent();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void MainViewStarted();
    void SubViewStarted();

    platform::Transform* _tform = nullptr;
};

}  // namespace town
