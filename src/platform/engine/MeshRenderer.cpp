// The mesh renderer's mesh and bounds.
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

const Mesh* MeshRenderer::DrawnMesh() const {
    SceneObject* o = sceneObject();
    if (!o) return nullptr;
    // The filter stays the object's (it holds it) until a component comes or goes.
    if (filterFoundAt_ != o->componentsVersion()) {
        filter_ = o->GetComponent<MeshFilter>().get();
        filterFoundAt_ = o->componentsVersion();
    }
    return filter_ ? filter_->sharedMesh().get() : nullptr;
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    const Mesh* m = DrawnMesh();
    if (!m || m->vertexCount() == 0) return std::nullopt;
    return KeptToWorld(m->bounds(), *transform());
}

}  // namespace town::platform
