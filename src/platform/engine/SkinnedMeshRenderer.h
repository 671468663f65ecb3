// Draws a mesh deformed by a skeleton of bone transforms (headless: the bind pose is drawn).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace town::platform {

class SkinnedMeshRenderer : public Renderer {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    // Bone transforms in the order the mesh's bone weights refer to them.
    std::vector<Transform*> bones;
    // The transform the bounds move with; the renderer's own when none.
    Transform* rootBone = nullptr;
    bool updateWhenOffscreen = false;
    // Box in the root bone's space; the mesh's bounds when not set.
    std::optional<Bounds> localBounds;

    std::optional<Bounds> WorldBounds() const override;
    const char* KindName() const override { return "SkinnedMeshRenderer"; }
    const Mesh* DrawnMesh() const override { return sharedMesh.get(); }
};

}  // namespace town::platform
