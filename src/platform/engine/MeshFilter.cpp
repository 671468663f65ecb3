// The mesh filter's own-mesh rule.
#include "platform/engine/MeshFilter.h"

namespace town::platform {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        owned_ = true;
    } else if (!owned_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->name = mesh_->name + " Instance";
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_;
}

}  // namespace town::platform
