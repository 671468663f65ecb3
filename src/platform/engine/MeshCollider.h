// A mesh that rays are cast against (picking world objects).
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Ray.h"
#include "platform/engine/RaycastHit.h"

namespace town::platform {

class MeshCollider : public Component {
  public:
    // The mesh to hit; when none is set, the object's mesh filter's mesh is used.
    std::shared_ptr<Mesh> sharedMesh;

    // True with the nearest hit within maxDistance (world units) of a ray in world space.
    // Both faces count. A disabled collider, or one on an inactive object, is never hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  private:
    const Mesh* TheMesh() const;
};

}  // namespace town::platform
