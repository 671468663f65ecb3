// Gathering items into one draw call, and meshes and lines as vertices.
#include "platform/render/GlBatch.h"

#include "platform/engine/Color32.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"

namespace town::platform {

namespace {

// Converts the colour to four bytes through Color32 and leaves u and v at their default 0, so
// callers that have texture coordinates fill them in afterwards.
GlVertex MakeVertex(Vector3 p, Color c) {
    GlVertex v;
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
    Color32 c32(c);
    v.r = c32.r;
    v.g = c32.g;
    v.b = c32.b;
    v.a = c32.a;
    return v;
}

}  // namespace

void GlBatch::Reset(const Material* material, bool blend) {
    material_ = material;
    blend_ = blend;
    vertices_.clear();
    indices_.clear();
}

// The model matrix is applied here, on the CPU, because items with different transforms share one
// draw call and the shader gets a single matrix for all of them.
void GlBatch::Append(std::span<const GlVertex> vertices, std::span<const uint32_t> indices,
                     const Matrix4x4& model) {
    // Taken before any vertex is added, since incoming indices count from the item's own first
    // vertex. With 4 vertices already gathered, indices 0, 1, 2 are stored as 4, 5, 6.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const bool identity = model.isIdentity();
    for (GlVertex v : vertices) {
        if (!identity) {
            Vector3 p = model.MultiplyPoint3x4(Vector3(v.x, v.y, v.z));
            v.x = p.x;
            v.y = p.y;
            v.z = p.z;
        }
        vertices_.push_back(v);
    }
    for (uint32_t i : indices) indices_.push_back(base + i);
}

void GlBatch::FromMesh(const Mesh& mesh, std::vector<GlVertex>& vertices,
                       std::vector<uint32_t>& indices) {
    const auto& positions = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    vertices.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Each vertex is replaced whole, so a reused output vector carries no texture coordinates
        // over from its previous contents. Colour and uv lists shorter than the positions are
        // allowed.
        vertices[i] = MakeVertex(positions[i], i < colors.size() ? colors[i] : Color::white);
        if (i < uv.size()) {
            vertices[i].u = uv[i].x;
            vertices[i].v = uv[i].y;
        }
    }
    indices.clear();
    for (int32_t t : mesh.triangles()) indices.push_back(static_cast<uint32_t>(t));
}

void GlBatch::FromLine(const LineRenderer& line, Vector3 viewDirection,
                       std::vector<GlVertex>& vertices, std::vector<uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    const auto& points = line.positions();
    // A segment needs two points. This also keeps `last` at 1 or more, so the divisions below
    // never divide by zero.
    if (points.size() < 2) return;
    Matrix4x4 toWorld = Matrix4x4::identity;
    if (!line.useWorldSpace && line.transform()) toWorld = line.transform()->localToWorldMatrix();
    const float last = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector3 a = toWorld.MultiplyPoint3x4(points[i]);
        Vector3 b = toWorld.MultiplyPoint3x4(points[i + 1]);
        // Perpendicular to both the segment and the view direction, so the quad shows its full
        // width to the camera.
        Vector3 side = Vector3::Cross(b - a, viewDirection).normalized();
        float ta = static_cast<float>(i) / last;
        float tb = static_cast<float>(i + 1) / last;
        // Half the width goes to each side of the line. With three points, startWidth 2 and
        // endWidth 4, the first segment has ta = 0 and tb = 0.5, giving wa = 1 and wb = 1.5.
        float wa = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * ta);
        float wb = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * tb);
        Color ca = Color::Lerp(line.startColor, line.endColor, ta);
        Color cb = Color::Lerp(line.startColor, line.endColor, tb);
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(MakeVertex(a - side * wa, ca));
        vertices.push_back(MakeVertex(a + side * wa, ca));
        vertices.push_back(MakeVertex(b + side * wb, cb));
        vertices.push_back(MakeVertex(b - side * wb, cb));
        // Two triangles per segment, sharing the diagonal from corner 0 to corner 2. Neighbouring
        // segments share no vertices, because each has its own side vector.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    }
}

}  // namespace town::platform
