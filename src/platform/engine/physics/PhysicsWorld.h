// The 2D touch world: holds bodies and answers which fixtures contain a point. No simulation.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/physics/PhysicsBody.h"

namespace town::platform {

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Vector2 gravity = Vector2()) : gravity_(gravity) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // Bodies still held elsewhere are left disposed.
    ~PhysicsWorld();

    Vector2 Gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity) { gravity_ = gravity; }

    // A new body at the origin. It joins the world, and answers queries, at the next Step.
    std::shared_ptr<PhysicsBody> CreateBody();
    // Takes in the bodies made since the last step. Bodies never move by themselves, so the
    // time is not used.
    void Step(float dt);

    // Every fixture that contains the point (edges included): bodies in the order they joined,
    // each body's fixtures in the order they were added.
    std::vector<Fixture*> QueryPoint(Vector2 point) const;

    // Bodies in the world, and bodies made but not yet taken in.
    size_t BodyCount() const { return bodies_.size(); }
    size_t PendingCount() const { return pending_.size(); }

  private:
    friend class PhysicsBody;
    void Remove(PhysicsBody* body);

    Vector2 gravity_;
    std::vector<std::shared_ptr<PhysicsBody>> bodies_;
    std::vector<std::shared_ptr<PhysicsBody>> pending_;
};

}  // namespace town::platform
