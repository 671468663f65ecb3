// A GUI element's hit shape: a body of its view's touch world at the node, registered as the
// view's touchable for the node, passing the touches it gets to its own dispatcher.
#pragma once

#include <memory>

#include "gui/toolkit/ITouchable.h"
#include "gui/toolkit/ZNEventDispatcher.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace town {

class GUIView;
class ZN2DWorld;
class ZNSprite;

class ZN2DBody : public platform::Component, public Quen::ITouchable {
  public:
    ZN2DBody() = default;
    ~ZN2DBody() override;

    float density = 1.0f;
    platform::BodyType bodyType = platform::BodyType::Kinematic;
    std::shared_ptr<platform::PhysicsBody> body;
    // Not read.
    platform::Vector2 offset;
    Quen::ZNEventDispatcher EventDispatch;
    platform::PhysicsWorld* world = nullptr;
    ZNSprite* sprite = nullptr;
    bool touchInProgress = false;

    platform::Transform* tform() override;
    // GUIView::GetParentView of the node, cached until disabled.
    GUIView* View();
    // The first touch world on the node or above it, else the main view's; cached.
    ZN2DWorld* QuenWorld();
    // Warns when no body has been made yet.
    platform::PhysicsBody* Body();

    // The shape's body in that world; the base makes none.
    virtual std::shared_ptr<platform::PhysicsBody> GetBody(platform::PhysicsWorld& w) {
        return nullptr;
    }
    // Tracks whether a press is in progress and answers the OR of the listeners.
    bool TouchEvent(Quen::ZNEvent& evt) override;

    void ReregisterTouchable();
    // Puts the body at the node plus the turned centre of the sprite's mesh.
    void MatchTransform3D();
    // Puts the node at the body.
    virtual void UpdateTransform();
    // Bodies only answer point queries: every contact is accepted, separations ignored.
    virtual bool OnCollisionEvent(platform::Fixture&, platform::Fixture&) { return true; }
    virtual void OnSeparationEvent(platform::Fixture&, platform::Fixture&) {}

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void PlaceAt(platform::Vector2 position, float radians);

    ZN2DWorld* worldCache_ = nullptr;
    platform::Transform* _tform = nullptr;
    std::weak_ptr<GUIView> _view;
};

}  // namespace town
