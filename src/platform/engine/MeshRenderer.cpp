// The mesh renderer's mesh and bounds.
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    SceneObject* o = sceneObject();
    if (!o) return nullptr;
    auto filter = o->GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    const Mesh* m = DrawnMesh();
    if (!m || m->vertexCount() == 0) return std::nullopt;
    return ToWorld(m->bounds(), transform()->localToWorldMatrix());
}

}  // namespace town::platform
