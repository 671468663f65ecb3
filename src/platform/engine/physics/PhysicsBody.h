// A body of the 2D touch world: a pose, its fixtures, a type and the owner's user data.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/physics/Fixture.h"

namespace town::platform {

class PhysicsWorld;

// The engine's body types; the touch world never simulates, so the type is only kept.
enum class BodyType { Static = 0, Kinematic = 1, Dynamic = 2 };

class PhysicsBody {
  public:
    using CollisionCallback = std::function<bool(Fixture&, Fixture&)>;
    using SeparationCallback = std::function<void(Fixture&, Fixture&)>;

    explicit PhysicsBody(PhysicsWorld* world) : world_(world) {}
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    BodyType bodyType = BodyType::Static;
    // The owner of the body (the GUI's touch body); never read by the world.
    void* UserData = nullptr;
    // Kept for the owner; bodies never touch, so the world calls neither.
    CollisionCallback OnCollision;
    SeparationCallback OnSeparation;

    Vector2 Position() const { return position_; }
    // Angle in radians, counter-clockwise.
    float Rotation() const { return rotation_; }
    // Position and angle are set together and apply to the next point query.
    void SetTransform(Vector2 position, float rotation);

    Fixture& AddFixture(Shape2D shape, float density);
    const std::vector<std::unique_ptr<Fixture>>& Fixtures() const { return fixtures_; }

    // The world point expressed in the body's own frame.
    Vector2 ToLocal(Vector2 worldPoint) const;

    // Takes the body out of its world; a disposed body answers no queries. Safe to repeat and
    // safe after the world itself is gone.
    void Dispose();
    bool IsDisposed() const { return world_ == nullptr; }
    PhysicsWorld* World() const { return world_; }

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_;
    Vector2 position_;
    float rotation_ = 0.0f;
    double cos_ = 1.0;
    double sin_ = 0.0;
    std::vector<std::unique_ptr<Fixture>> fixtures_;
};

}  // namespace town::platform
