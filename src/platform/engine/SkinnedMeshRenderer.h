// Draws a mesh deformed by a skeleton of bone transforms (headless: the bind pose is drawn).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town::platform {

class SkinnedMeshRenderer : public Renderer {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    // Bone objects in the order the mesh's bone weights refer to them. Held weakly: a skeleton
    // part destroyed before the renderer reads as none.
    std::vector<std::weak_ptr<SceneObject>> bones;
    // The object whose transform the bounds move with; the renderer's own when none.
    std::weak_ptr<SceneObject> rootBone;
    bool updateWhenOffscreen = false;
    // Box in the root bone's space; the mesh's bounds when not set.
    std::optional<Bounds> localBounds;

    std::optional<Bounds> WorldBounds() const override;
    const char* KindName() const override { return "SkinnedMeshRenderer"; }
    const Mesh* DrawnMesh() const override { return sharedMesh.get(); }
};

}  // namespace town::platform
