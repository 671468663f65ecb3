// The touch world of a GUI view: the 2D physics world on the view's object and the point
// queries through the view's camera.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace town::platform {
class Camera;
class Transform;
}  // namespace town::platform

namespace town {

class ZN2DWorld : public platform::Component {
  public:
    // The camera on the same object when not set.
    platform::Camera* renderCamera = nullptr;
    platform::Vector2 GUIGravity;
    // Debug-drawing switches; nothing reads them.
    bool drawCursor = true;
    bool shape = true;
    bool joint = true;
    bool aabb = false;
    bool pair = false;
    bool centerOfMass = false;
    bool debugPanel = false;
    bool contactPoints = false;
    bool contactNormals = false;
    bool polygonPoints = false;
    bool performanceGraph = false;
    bool controllers = false;

    // Made on first use with GUIGravity.
    platform::PhysicsWorld& World();
    platform::Camera* RenderCamera();

    // The camera's world point of the screen point at depth -(camera z); (0, 0) with a warning
    // when there is no camera.
    platform::Vector2 Cursor2D(platform::Vector3 cursor3d);
    // Every fixture containing the screen point's world point, in the world's order.
    std::vector<platform::Fixture*> GetHitFixtures(platform::Vector2 pos);
    // Puts the node at the body's x and y (z kept) with the body's angle about z.
    static void UpdateTransform(platform::Transform* t, const platform::PhysicsBody& body);

  private:
    std::unique_ptr<platform::PhysicsWorld> world_;
};

}  // namespace town
