// The base of the toolkit's button behaviours: sits beside a sprite and a touch body on one
// scene object and turns the body's touch events into button semantics.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/atlas/ILoadable.h"
#include "platform/engine/Component.h"

namespace town::platform {
class Transform;
}

namespace town {

class GUIView;
class ZN2DBody;
class ZNSprite;

class BaseButton : public platform::Component, public Quen::ILoadable {
  public:
    // The body whose events the button hears; a rectangle is added when the object has none.
    ZN2DBody* body = nullptr;

    // GUIView::GetParentView of the node, cached until disabled.
    GUIView* View();
    platform::Transform* tform();
    // The sprite on the same object, cached; none when there is none.
    ZNSprite* parent();

    // Places the node at a screen pixel counted from the top-left corner.
    void SetPosition(int32_t x, int32_t y);

    void Load() override {}
    // Whether the enable hook queues Load on the view's refresh queue.
    virtual bool NeedsLoad() const { return false; }
    // Whether the event was consumed.
    virtual bool TouchEventHandler(Quen::ZNEvent& evt) { return false; }
    // Turns the drawing of the parent sprite on or off.
    virtual void SetVisible(bool visible);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void QueuedLoad() { Load(); }

    std::weak_ptr<ZN2DBody> bodyRef_;
    GUIView* _view = nullptr;
    platform::Transform* _tform = nullptr;
    ZNSprite* _parent = nullptr;
};

}  // namespace town
