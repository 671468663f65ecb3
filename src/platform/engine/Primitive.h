// Ready-made scene objects with simple meshes: a ground plane and a facing quad.
#pragma once

#include "platform/engine/SceneObject.h"

namespace town::platform {

enum class PrimitiveType { Plane, Quad };

class Primitive {
  public:
    // A new object in the current scene named "Plane" or "Quad" with a mesh filter, a mesh
    // renderer (no material yet) and a mesh collider. The plane is 10 x 10 units in x and z
    // facing +y; the quad is 1 x 1 in x and y facing -z. Both are centred on the object.
    static SceneObjectPtr Create(PrimitiveType type);
};

}  // namespace town::platform
