// Copying a mesh into a sprite's frame record.
#include "gui/toolkit/atlas/SpriteCoordinates.h"

namespace town::Quen {

// Replaces the five arrays with fresh copies of the mesh data, so records that still share the
// earlier arrays keep the old contents and do not see the new mesh.
void SpriteCoordinates::SetMesh(const platform::Mesh& mesh) {
    verts = std::make_shared<std::vector<platform::Vector3>>(mesh.vertices());
    normals = std::make_shared<std::vector<platform::Vector3>>(mesh.normals());
    color = std::make_shared<std::vector<platform::Color>>(mesh.colors());
    tris = std::make_shared<std::vector<int32_t>>(mesh.triangles());
    uvs = std::make_shared<std::vector<platform::Vector2>>(mesh.uv());
}

}  // namespace town::Quen
