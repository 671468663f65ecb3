// A clipped portal inside the main view (one per scroll region): its own camera drawing into the
// region's screen rectangle, its own touch world and touch history.
#pragma once

#include "gui/toolkit/GUIView.h"
#include "platform/engine/Rect.h"

namespace town {

class GUISubView : public GUIView, public Quen::ITouchable {
  public:
    // The region the portal shows; may be none.
    Quen::ITouchable* region = nullptr;
    // In the parent view's world units.
    platform::Rect viewRect;

    // A new "GUISubView_<id>" object under the node, with a touch world and an orthographic
    // GUI camera (near 0, far 20, depth clear only).
    static GUISubView* Create(platform::Transform* parent);

    // Where the portal lies among the parent view's touchables: at its region's depth, as it
    // draws over what lies behind the region; without a placed region, its own node.
    platform::Transform* tform() override;
    // The view above the node's parent, cached until disabled.
    GUIView* ParentView();
    void SetRegion(Quen::ITouchable* rgn) { region = rgn; }
    bool ContainsPoint(platform::Vector2 point) const;
    void SetPortal(const platform::Rect& p);
    // Routes the event through this portal's own hits and history; answers whether consumed.
    bool TouchEvent(Quen::ZNEvent& evt) override;

    void ResizePortal() override;
    std::vector<Quen::ITouchable*>& RayHit(platform::Vector2 pos) override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    GUIView* parentView_ = nullptr;
};

}  // namespace town
