// What one sprite keeps about its image: the frame name and rectangle and its mesh arrays.
#pragma once

#include <string>

#include "gui/toolkit/atlas/MeshArrays.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Rect.h"

namespace town::Quen {

class SpriteCoordinates {
  public:
    SpriteCoordinates() = default;
    explicit SpriteCoordinates(std::string name) : name(std::move(name)) {}

    // A mesh update carrying all five arrays, each marked as changed.
    ZNSprite::MeshUpdate MeshUpdate() const { return ZNSprite::MeshUpdate(*this); }
    // Copies the mesh's vertices, normals, colours, triangles and uvs into new arrays.
    void SetMesh(const platform::Mesh& mesh);

    std::string name;
    // The frame rectangle in atlas pixels, y counted down from the top.
    platform::Rect coords;
    VertArray verts;
    VertArray normals;
    ColorArray color;
    IndexArray tris;
    UVArray uvs;
};

}  // namespace town::Quen
