/*
 * Holds the physics world behind a view's touches and finds the fixtures under a screen point.
 * GetHitFixtures converts the point with Cursor2D, which needs a camera, and then queries the
 * world, made on first use. UpdateTransform stands apart: it is static and copies a body's pose to
 * a node.
 */
#include "gui/toolkit/ZN2DWorld.h"

#include <numbers>

#include "foundation/MVUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

platform::PhysicsWorld& ZN2DWorld::World() {
    if (world_ == nullptr) world_ = std::make_unique<platform::PhysicsWorld>(GUIGravity);
    return *world_;
}

platform::Camera* ZN2DWorld::RenderCamera() {
    // A camera that was set wins over the one on the object, and a failed lookup is repeated on
    // the next call.
    if (renderCamera == nullptr && sceneObject() != nullptr) {
        renderCamera = sceneObject()->GetComponent<platform::Camera>().get();
    }
    return renderCamera;
}

platform::Vector2 ZN2DWorld::Cursor2D(platform::Vector3 cursor3d) {
    platform::Camera* cam = RenderCamera();
    if (cam == nullptr) {
        MVUtils::WarningLog(Value("no camera attach to Quen2DWorld"));
        return platform::Vector2();
    }
    // A camera at z = -10 gives depth 10, which lands on the z = 0 plane when it looks straight
    // along z.
    float depth = -cam->transform()->position().z;
    platform::Vector3 p = cam->ScreenToWorldPoint(platform::Vector3(cursor3d.x, cursor3d.y, depth));
    return platform::Vector2(p.x, p.y);
}

std::vector<platform::Fixture*> ZN2DWorld::GetHitFixtures(platform::Vector2 pos) {
    return World().QueryPoint(Cursor2D(platform::Vector3(pos.x, pos.y, 0.0f)));
}

void ZN2DWorld::UpdateTransform(platform::Transform* t, const platform::PhysicsBody& body) {
    if (t == nullptr) return;
    platform::Vector3 p = t->position();
    platform::Vector2 b = body.Position();
    t->SetPosition(platform::Vector3(b.x, b.y, p.z));
    // The angles are read back so that x and y stay as they are; only z is replaced, pi / 2
    // radians becoming 90 degrees.
    platform::Vector3 euler = t->eulerAngles();
    euler.z = body.Rotation() * 180.0f / std::numbers::pi_v<float>;
    t->SetEulerAngles(euler);
}

}  // namespace town
