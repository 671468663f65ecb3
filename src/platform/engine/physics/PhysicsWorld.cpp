/*
 * Bodies start in pending_, move to bodies_ at Step, and only those in bodies_ are queried. The
 * world shares ownership of both, so a body stays alive until it is disposed or the world goes,
 * even if its maker drops it.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace town::platform {

PhysicsWorld::~PhysicsWorld() {
    // Shared bodies can outlive the world, and a later Dispose would otherwise call into a
    // destroyed one.
    for (auto& body : bodies_) body->world_ = nullptr;
    for (auto& body : pending_) body->world_ = nullptr;
}

std::shared_ptr<PhysicsBody> PhysicsWorld::CreateBody() {
    auto body = std::make_shared<PhysicsBody>(this);
    pending_.push_back(body);
    return body;
}

void PhysicsWorld::Step(float /*dt*/) {
    for (auto& body : pending_) bodies_.push_back(std::move(body));
    pending_.clear();
}

std::vector<Fixture*> PhysicsWorld::QueryPoint(Vector2 point) const {
    std::vector<Fixture*> hits;
    for (const auto& body : bodies_) {
        for (const auto& fixture : body->Fixtures()) {
            // The pointers are borrowed from the bodies and last only as long as those do.
            if (fixture->TestPoint(point)) hits.push_back(fixture.get());
        }
    }
    return hits;
}

void PhysicsWorld::Remove(PhysicsBody* body) {
    auto same = [body](const std::shared_ptr<PhysicsBody>& b) { return b.get() == body; };
    // The body may be the last owner's: keep it alive until it is out of both lists.
    std::shared_ptr<PhysicsBody> keep;
    // A body disposed before its first Step is still in pending_, so both lists are searched.
    for (auto* list : {&bodies_, &pending_}) {
        auto it = std::find_if(list->begin(), list->end(), same);
        if (it != list->end()) {
            keep = *it;
            list->erase(it);
        }
    }
}

}  // namespace town::platform
