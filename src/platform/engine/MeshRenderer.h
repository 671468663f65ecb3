// Draws the mesh of the object's mesh filter with the renderer's materials.
#pragma once

#include "platform/engine/Renderer.h"

namespace town::platform {

class MeshFilter;

class MeshRenderer : public Renderer {
  public:
    // Its drawing changes only through calls that tell the draw lists.
    MeshRenderer() : Renderer(true) {}

    std::optional<Bounds> WorldBounds() const override;
    const char* KindName() const override { return "MeshRenderer"; }
    const Mesh* DrawnMesh() const override;

  private:
    // The object's first mesh filter as last looked up, and the object's components then.
    mutable const MeshFilter* filter_ = nullptr;
    mutable uint64_t filterFoundAt_ = 0;
};

}  // namespace town::platform
