/*
 * Ties a GUI node to a physics body so that the view's touch world can find the node under a
 * point. Enabling looks up the view, gets a body from the GetBody override and registers this
 * component as a touchable; disabling undoes the registration and the listeners but keeps the body
 * for the next enable. In between, sprite mesh updates and view refreshes run MatchTransform3D,
 * which carries the node's position and z rotation to the body, while UpdateTransform carries them
 * the other way.
 */
#include "gui/toolkit/ZN2DBody.h"

#include <numbers>

#include "foundation/MVUtils.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

// Node angles are in degrees and body angles in radians: 90 becomes about 1.5708.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

using RefreshListener = Listener<void()>;

}  // namespace

ZN2DBody::~ZN2DBody() {
    if (body != nullptr) body->Dispose();
}

platform::Transform* ZN2DBody::tform() {
    if (_tform == nullptr) _tform = transform();
    return _tform;
}

GUIView* ZN2DBody::View() {
    if (std::shared_ptr<GUIView> cached = _view.lock()) return cached.get();
    GUIView* found = GUIView::GetParentView(tform());
    // Held weakly, so the cache neither keeps the view alive nor dangles after it. A failed lookup
    // is not cached and is tried again on the next call.
    if (found != nullptr) _view = std::static_pointer_cast<GUIView>(found->shared_from_this());
    return found;
}

ZN2DWorld* ZN2DBody::QuenWorld() {
    if (worldCache_ != nullptr) return worldCache_;
    if (sceneObject() != nullptr)
        worldCache_ = sceneObject()->GetComponentInParent<ZN2DWorld>().get();
    if (worldCache_ == nullptr) {
        if (GUIMainView* main = GUIMainView::GetInstance()) worldCache_ = main->_2DWorld();
    }
    // A miss is not cached either, so each later call searches and logs again.
    if (worldCache_ == nullptr) MVUtils::ErrorLog(Value(name() + " couldn't find 2d world"));
    return worldCache_;
}

platform::PhysicsBody* ZN2DBody::Body() {
    if (body == nullptr) {
        MVUtils::WarningLog(Value("No body has been created for " + name()));
        return nullptr;
    }
    return body.get();
}

// The flag changes before the listeners run, so they already see the new state. Types such as
// TOUCH_MOVE leave it alone, and OnDisable reads it to tell whether a press was cut short.
bool ZN2DBody::TouchEvent(Quen::ZNEvent& evt) {
    if (evt.type == Quen::ZNEvent::TOUCH_BEGIN) {
        touchInProgress = true;
    } else if (evt.type == Quen::ZNEvent::TOUCH_END || evt.type == Quen::ZNEvent::TOUCH_CANCEL ||
               evt.type == Quen::ZNEvent::RESET) {
        touchInProgress = false;
    }
    return EventDispatch.FireEvent(evt);
}

void ZN2DBody::ReregisterTouchable() {
    // Disabling drops the cached view, so the enable that follows looks up the parent view afresh
    // and registers there. A press in progress gets a RESET on the way.
    OnDisable();
    OnEnable();
}

void ZN2DBody::PlaceAt(platform::Vector2 position, float radians) {
    if (body != nullptr) body->SetTransform(position, radians);
}

void ZN2DBody::OnEnable() {
    GUIView* view = View();
    ZN2DWorld* touchWorld = view == nullptr ? nullptr : view->_2DWorld();
    if (touchWorld == nullptr) return;
    platform::PhysicsWorld* w = &touchWorld->World();
    // A body belongs to the world it was made in, so a change of world disposes it and a new one
    // is made below. With the same world the old body is used again.
    if (w != world) {
        if (body != nullptr) body->Dispose();
        body.reset();
        world = w;
    }
    if (body == nullptr) {
        body = GetBody(*w);
        // Without a body nothing has been registered or subscribed yet, so returning here leaves
        // the view untouched. The base GetBody ends up here.
        if (body == nullptr) {
            MVUtils::ErrorLog(Value("creating Quen2DBody failed: " + name()));
            return;
        }
    }
    body->bodyType = bodyType;
    body->OnCollision = [this](platform::Fixture& a, platform::Fixture& b) {
        return OnCollisionEvent(a, b);
    };
    body->OnSeparation = [this](platform::Fixture& a, platform::Fixture& b) {
        OnSeparationEvent(a, b);
    };
    body->UserData = this;
    view->RegisterTouchable(sceneObject()->GetInstanceID(), this);
    if (sprite == nullptr) sprite = sceneObject()->GetComponent<ZNSprite>().get();
    if (sprite != nullptr) {
        // With a sprite the body is not placed here: its position depends on the mesh, so
        // MatchTransform3D does it on a mesh update or a view refresh. Without one the node's own
        // pose is enough and is applied at once.
        sprite->MeshUpdateEvent.AddListener(
            EventDispatcher<>::ListenerType::Of(this, &ZN2DBody::MatchTransform3D));
        view->AddRefreshEvent(RefreshListener::Of(this, &ZN2DBody::MatchTransform3D));
    } else {
        platform::Transform* t = tform();
        platform::Vector3 p = t->position();
        PlaceAt(platform::Vector2(p.x, p.y), t->eulerAngles().z * kDegreesToRadians);
    }
    view->RefreshWorld();
}

void ZN2DBody::Start() {
    if (GUIView* view = View()) {
        view->AddRefreshEvent(RefreshListener::Of(this, &ZN2DBody::MatchTransform3D));
    }
}

void ZN2DBody::MatchTransform3D() {
    if (!isActiveAndEnabled()) return;
    if (sprite == nullptr) sprite = sceneObject()->GetComponent<ZNSprite>().get();
    platform::Transform* t = tform();
    // The world rotation is worked out from the whole chain of parents: once is enough.
    const platform::Quaternion rotation = t->rotation();
    platform::Vector3 turned;
    // The mesh centre is in the node's own space, so it is turned before it is added: a centre of
    // (10, 0) on a node turned 90 degrees about z moves the body by (0, 10). Without a mesh the
    // body sits at the node.
    if (platform::Mesh* mesh = sprite != nullptr ? sprite->CurrentMesh() : nullptr) {
        turned = rotation * mesh->bounds().center;
    }
    platform::Vector3 p = t->position() + turned;
    const platform::Vector2 at(p.x, p.y);
    const float radians = rotation.eulerAngles().z * kDegreesToRadians;
    // A body already there needs neither the move nor the world's refresh; elements that follow
    // something realign their bodies every frame, mostly to where they already are.
    if (body != nullptr && platform::SameBits(body->Position().x, at.x) &&
        platform::SameBits(body->Position().y, at.y) &&
        platform::SameBits(body->Rotation(), radians))
        return;
    PlaceAt(at, radians);
    if (GUIView* view = View()) view->RefreshWorld();
}

void ZN2DBody::UpdateTransform() {
    if (body != nullptr) ZN2DWorld::UpdateTransform(tform(), *body);
}

void ZN2DBody::OnDisable() {
    // The listeners would otherwise not learn that the press is over. The flag is cleared first,
    // so a listener that disables this component again does not cause a second RESET.
    if (touchInProgress) {
        touchInProgress = false;
        Quen::ZNEvent reset;
        reset.type = Quen::ZNEvent::RESET;
        EventDispatch.FireEvent(reset);
    }
    // The view may be gone first when a whole scene is torn down; then there is nothing to undo.
    if (std::shared_ptr<GUIView> view = _view.lock()) {
        view->RemoveRefreshEvent(RefreshListener::Of(this, &ZN2DBody::MatchTransform3D));
        view->UnregisterTouchable(sceneObject()->GetInstanceID());
    }
    if (sprite != nullptr) {
        sprite->MeshUpdateEvent.RemoveListener(
            EventDispatcher<>::ListenerType::Of(this, &ZN2DBody::MatchTransform3D));
    }
    // Dropped only after the unregistering above, which needs it; the next enable then searches
    // for the view again.
    _view.reset();
    if (body != nullptr) {
        // Both callbacks hold a raw pointer to this component, and the body outlives the
        // disabling; OnEnable sets them again.
        body->OnCollision = nullptr;
        body->OnSeparation = nullptr;
    }
}

void ZN2DBody::OnDestroy() {
    if (body != nullptr) body->Dispose();
}

}  // namespace town
