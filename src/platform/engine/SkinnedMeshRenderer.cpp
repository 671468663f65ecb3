// The skinned renderer's bounds.
#include "platform/engine/SkinnedMeshRenderer.h"

namespace town::platform {

std::optional<Bounds> SkinnedMeshRenderer::WorldBounds() const {
    std::optional<Bounds> local = localBounds;
    if (!local && sharedMesh && sharedMesh->vertexCount() > 0) local = sharedMesh->bounds();
    if (!local) return std::nullopt;
    SceneObjectPtr root = rootBone.lock();
    const Transform* space = root && !root->IsDestroyed() ? &root->transform() : transform();
    if (!space) return std::nullopt;
    return KeptToWorld(*local, *space);
}

}  // namespace town::platform
