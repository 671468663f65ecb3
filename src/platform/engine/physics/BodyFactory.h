// Makes the touch world's bodies of the GUI's hit shapes. Every shape is centred on the body's
// origin; sizes are world units and angles radians. Bad parameters (non-finite, too small, too
// few sides) make no body: the answer is null and the world is unchanged.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace town::platform {

class BodyFactory {
  public:
    // An axis-aligned box of that width and height.
    static std::shared_ptr<PhysicsBody> CreateRectangle(PhysicsWorld& world, float width,
                                                        float height, float density);
    static std::shared_ptr<PhysicsBody> CreateCircle(PhysicsWorld& world, float radius,
                                                     float density);
    // Upright capsule: height is the whole length, end caps included, so it must be at least
    // twice the end radius (equal gives a circle).
    static std::shared_ptr<PhysicsBody> CreateCapsule(PhysicsWorld& world, float height,
                                                      float endRadius, float density);
    // A simple polygon in body coordinates (at least three points, non-zero area).
    static std::shared_ptr<PhysicsBody> CreatePolygon(PhysicsWorld& world,
                                                      std::vector<Vector2> vertices, float density);
    // A polygon of `edges` corners on the ellipse with those radii, the first on the +x axis.
    static std::shared_ptr<PhysicsBody> CreateEllipse(PhysicsWorld& world, float xRadius,
                                                      float yRadius, int edges, float density);
    // A regular polygon: the ellipse with both radii equal.
    static std::shared_ptr<PhysicsBody> CreateNGon(PhysicsWorld& world, float radius, int sides,
                                                   float density);
    // A gear of `teeth` teeth on a base circle: each tooth takes half of its pitch, rises by
    // toothHeight and has a flat tip tipPercent (0..1) as wide as the tooth's base.
    static std::shared_ptr<PhysicsBody> CreateGear(PhysicsWorld& world, float radius, int teeth,
                                                   float tipPercent, float toothHeight,
                                                   float density);
    // A rectangle whose corners are quarter ellipses of radii xRadius and yRadius (each clamped
    // to half the side), each corner drawn with `segments` straight lines (0 keeps sharp
    // corners).
    static std::shared_ptr<PhysicsBody> CreateRoundedRectangle(PhysicsWorld& world, float width,
                                                               float height, float xRadius,
                                                               float yRadius, int segments,
                                                               float density);
    // A filled circular sector (a pie slice from the origin) spanning `radians` (up to a full
    // turn), its arc drawn with `sides` straight lines, centred on the direction `angle`.
    static std::shared_ptr<PhysicsBody> CreateSolidArc(PhysicsWorld& world, float radians,
                                                       int sides, float radius, float angle,
                                                       float density);
};

}  // namespace town::platform
