/*
 * Ties a button to its touch body and view for as long as it is enabled. OnEnable finds or adds
 * the body, listens to it and, if NeedsLoad says so, queues Load on the view; OnDisable undoes
 * both registrations. The lookups are lazy and cache a success, while a null result is tried again
 * on the next call.
 */
#include "gui/toolkit/widgets/BaseButton.h"

#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/ZN2DBody.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"

namespace town {

GUIView* BaseButton::View() {
    if (_view == nullptr) _view = GUIView::GetParentView(tform());
    return _view;
}

platform::Transform* BaseButton::tform() {
    if (_tform == nullptr) _tform = transform();
    return _tform;
}

ZNSprite* BaseButton::parent() {
    if (_parent == nullptr && sceneObject() != nullptr)
        _parent = sceneObject()->GetComponent<ZNSprite>().get();
    return _parent;
}

void BaseButton::SetPosition(int32_t x, int32_t y) {
    GUIView* view = View();
    if (view == nullptr || tform() == nullptr) return;
    tform()->SetPosition(
        view->PixelsToWorld(platform::Vector2(static_cast<float>(x), static_cast<float>(y))));
}

void BaseButton::SetVisible(bool visible) {
    ZNSprite* sprite = parent();
    if (sprite == nullptr) return;
    if (platform::Renderer* renderer = sprite->SpriteRenderer()) renderer->SetEnabled(visible);
}

void BaseButton::OnEnable() {
    platform::SceneObject* object = sceneObject();
    std::shared_ptr<ZN2DBody> found = object->GetComponent<ZN2DBody>();
    if (!found) found = object->AddComponent<ZN2DRectangle>();
    bodyRef_ = found;
    body = found.get();
    // The member is virtual, so a derived class's TouchEventHandler is the one that runs.
    body->EventDispatch.AddListener(
        Quen::ZNEventDispatcher::ListenerType::Of(this, &BaseButton::TouchEventHandler));
    if (NeedsLoad()) {
        if (GUIView* view = View())
            view->AddRefreshEvent(RefreshQueue::Callback::Of(this, &BaseButton::QueuedLoad));
    }
}

void BaseButton::OnDisable() {
    // The body may have been destroyed before the button; the weak reference detects that, which
    // the raw body pointer cannot.
    if (std::shared_ptr<ZN2DBody> live = bodyRef_.lock())
        live->EventDispatch.RemoveListener(
            Quen::ZNEventDispatcher::ListenerType::Of(this, &BaseButton::TouchEventHandler));
    // Must come before _view is cleared. Clearing it makes the next enable look the view up again,
    // as the node may have a new parent by then.
    if (_view != nullptr)
        _view->RemoveRefreshEvent(RefreshQueue::Callback::Of(this, &BaseButton::QueuedLoad));
    _view = nullptr;
}

}  // namespace town
