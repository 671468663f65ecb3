// The vertices of neighbouring draw items that share a material, placed in world space on the
// CPU so that they go to the device as one draw call.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

class LineRenderer;
class Material;
class Mesh;

// The one vertex layout every draw uses: position, texture coordinate and colour.
struct GlVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

class GlBatch {
  public:
    const Material* material() const { return material_; }
    bool blend() const { return blend_; }
    bool empty() const { return indices_.empty(); }
    const std::vector<GlVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    // True when an item of that material and blend state may join what is gathered.
    bool Accepts(const Material* material, bool blend) const {
        return empty() || (material == material_ && blend == blend_);
    }
    // Starts over for that material and blend state.
    void Reset(const Material* material, bool blend);
    // Adds a mesh's vertices placed by `model` (identity: already in world space).
    void Append(std::span<const GlVertex> vertices, std::span<const uint32_t> indices,
                const Matrix4x4& model);

    // A mesh's channels as vertices (no uv reads 0, no colour white) and its triangles.
    static void FromMesh(const Mesh& mesh, std::vector<GlVertex>& vertices,
                         std::vector<uint32_t>& indices);
    // A line's segments as world-space quads of its widths, turned to face a camera looking
    // along `viewDirection`, its colours running from start to end.
    static void FromLine(const LineRenderer& line, Vector3 viewDirection,
                         std::vector<GlVertex>& vertices, std::vector<uint32_t>& indices);

  private:
    const Material* material_ = nullptr;
    bool blend_ = false;
    std::vector<GlVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace town::platform
