// Draws the mesh of the object's mesh filter with the renderer's materials.
#pragma once

#include "platform/engine/Renderer.h"

namespace town::platform {

class MeshRenderer : public Renderer {
  public:
    std::optional<Bounds> WorldBounds() const override;
    const char* KindName() const override { return "MeshRenderer"; }
    const Mesh* DrawnMesh() const override;
};

}  // namespace town::platform
