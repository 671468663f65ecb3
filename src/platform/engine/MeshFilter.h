// Holds the mesh that the object's mesh renderer draws.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace town::platform {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    ~MeshFilter() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { Hold(std::move(mesh), false); }
    // The filter's own mesh: a new empty one when it holds none, a copy of a shared one on
    // first use (the copy then replaces it).
    std::shared_ptr<Mesh> mesh();
    // Gives the filter a mesh of its own.
    void SetMesh(std::shared_ptr<Mesh> mesh) { Hold(std::move(mesh), true); }

  private:
    friend class Mesh;

    // Takes the mesh in place of the one held, and tells the object's renderers.
    void Hold(std::shared_ptr<Mesh> mesh, bool owned);
    // The held mesh's bounds or vertex presence changed.
    void MeshChanged() const;

    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace town::platform
