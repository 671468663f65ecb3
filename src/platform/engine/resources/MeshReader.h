// Reads our mesh description (JSON) into a Mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Mesh.h"
#include "platform/engine/resources/AssetFormats.h"

namespace town::platform {

// {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "uv": [[u, v], ...],
//  "uv2": [...], "colors": [[r, g, b, a], ...], "normals": [[x, y, z], ...],
//  "tangents": [[x, y, z, w], ...]}
// Only "vertices" is required. A channel whose length is not the vertex count, or a triangle
// index outside the vertices, makes the file bad. Bounds are computed from the vertices.
class MeshReader {
  public:
    static std::shared_ptr<Mesh> Read(std::span<const uint8_t> bytes,
                                      const AssetFormats::Context& context, std::string& error);
};

}  // namespace town::platform
