// Pins a node to a corner, an edge midpoint or the centre of its view's camera.
#pragma once

#include "gui/toolkit/SpritePivot.h"
#include "platform/engine/Component.h"

namespace town::platform {
class Camera;
}

namespace town {

class GUIView;

class ScreenAnchor : public platform::Component {
  public:
    bool registerAnchorEvent = true;
    SpritePivot anchor = SpritePivot::MiddleCenter;
    GUIView* view = nullptr;

    // Queues the view's SnapAnchors, so a view snaps once a frame however many anchors ask.
    void OnEnable() override;
    void OnDisable() override;
    // Puts the node at the camera's point of the anchor, at the camera's z.
    void SnapAnchor(platform::Camera* cam);
};

}  // namespace town
