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
//  "tangents": [[x, y, z, w], ...],
//  "boneWeights": [[bone, weight, ...], ...], "bindposes": [[16 numbers, by column], ...]}
// Only "vertices" is required. A channel whose length is not the vertex count, or a triangle
// index outside the vertices, makes the file bad. A vertex's bone weights are up to four
// pairs of a bone index (into the skinned renderer's bone list) and a weight; a bind pose is
// the bone's world-to-local matrix at bind time. Bounds are computed from the vertices.
class MeshReader {
  public:
    static std::shared_ptr<Mesh> Read(std::span<const uint8_t> bytes,
                                      const AssetFormats::Context& context, std::string& error);
};

}  // namespace town::platform
