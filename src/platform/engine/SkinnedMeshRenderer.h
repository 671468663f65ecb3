// Draws a mesh deformed on the CPU by a skeleton of bone transforms (linear-blend skinning).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town::platform {

// With bone weights, bind poses and bones the renderer draws a deformed copy of its shared mesh
// in its own local space: each vertex is moved by up to four bones, skin matrix = renderer's
// world-to-local x bone's local-to-world x bind pose. The copy is rebuilt only when a bone or
// the renderer moved (their transforms' world versions) or the shared mesh changed, and at the
// latest when it is next drawn or its bounds are asked for. Without skinning data the shared
// mesh is drawn as it is (the bind pose).
class SkinnedMeshRenderer : public Renderer {
  public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    std::shared_ptr<Mesh> sharedMesh;
    // Bone objects in the order the mesh's bone weights refer to them. Held weakly: a skeleton
    // part destroyed before the renderer reads as none (its vertices then keep the bind pose).
    std::vector<std::weak_ptr<SceneObject>> bones;
    // The object whose transform the bounds move with; the renderer's own when none.
    std::weak_ptr<SceneObject> rootBone;
    bool updateWhenOffscreen = false;
    // Box in the root bone's space; when not set, the skinned vertices' bounds (the mesh's
    // when not skinned).
    std::optional<Bounds> localBounds;

    std::optional<Bounds> WorldBounds() const override;
    const char* KindName() const override { return "SkinnedMeshRenderer"; }
    // The skinned copy when the mesh is skinned, else the shared mesh.
    const Mesh* DrawnMesh() const override;

    // Skins now when a bone moved since the last skinning; answers whether it skinned.
    bool UpdateSkin() const;
    // Whether the shared mesh has what skinning needs (weights, bind poses, bones).
    bool IsSkinned() const;
    // The deformed vertices in the renderer's local space (empty when not skinned).
    const std::vector<Vector3>& SkinnedVertices() const;
    // How many times the mesh was skinned (tests see that an unmoved skeleton costs nothing).
    uint64_t skinCount() const { return skinCount_; }

    // One vertex skinned by the matrices (shared with the benchmark's reference).
    static Vector3 SkinVertex(Vector3 vertex, const BoneWeight& weight,
                              const std::vector<Matrix4x4>& skinMatrices);

  private:
    bool Moved() const;

    mutable std::unique_ptr<Mesh> skinned_;
    mutable std::vector<Matrix4x4> skinMatrices_;
    mutable std::vector<Vector3> skinnedVertices_;
    // The world versions last skinned from: the renderer's, then each bone's.
    mutable std::vector<uint64_t> versions_;
    // Each bone as last read, and its object then (null when gone or destroyed).
    mutable std::vector<std::weak_ptr<SceneObject>> boneRefs_;
    mutable std::vector<const SceneObject*> boneObjects_;
    mutable const Mesh* skinnedFrom_ = nullptr;
    mutable uint64_t meshVersion_ = 0;
    mutable uint64_t skinCount_ = 0;
};

}  // namespace town::platform
