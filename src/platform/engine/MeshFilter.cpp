// The mesh filter's own-mesh rule.
#include "platform/engine/MeshFilter.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace town::platform {

// Keeps a mesh's raw list of holding filters in step with the filters' pointers: a filter leaves
// the list before it swaps meshes or dies, so the mesh never calls back into a destroyed filter.
MeshFilter::~MeshFilter() {
    if (mesh_) std::erase(mesh_->holders_.filters, this);
}

void MeshFilter::Hold(std::shared_ptr<Mesh> mesh, bool owned) {
    // Set even when the mesh is unchanged, so SetMesh with the mesh already held stops mesh() from
    // copying it.
    owned_ = owned;
    if (mesh == mesh_) return;
    if (mesh_) std::erase(mesh_->holders_.filters, this);
    mesh_ = std::move(mesh);
    if (mesh_) mesh_->holders_.filters.push_back(this);
    MeshChanged();
}

void MeshFilter::MeshChanged() const {
    if (SceneObject* o = sceneObject()) o->RenderersChanged();
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        Hold(std::make_shared<Mesh>(), true);
    } else if (!owned_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->name = mesh_->name + " Instance";
        Hold(std::move(copy), true);
    }
    return mesh_;
}

}  // namespace town::platform
