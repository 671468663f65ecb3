// Mesh channel checks, bounds, normals and ray casts.
#include "platform/engine/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/MeshFilter.h"
#include "platform/engine/SameBits.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// An empty channel means the mesh does not have it, so it stays empty; a filled one is cut or
// padded with default values to keep one entry per vertex.
template <typename T>
void FitTo(std::vector<T>& channel, size_t count) {
    if (!channel.empty()) channel.resize(count, T());
}

}  // namespace

// The filters of the other mesh are not taken over; this mesh's own filters are told that its
// contents changed.
Mesh::Holders& Mesh::Holders::operator=(const Holders&) {
    Changed();
    return *this;
}

void Mesh::Holders::Changed() const {
    for (const MeshFilter* f : filters) f->MeshChanged();
}

void Mesh::Refuse(const std::string& why) const { LogSink::Error("Mesh '" + name + "': " + why); }

// SetBounds, RecalculateBounds and Clear all store the box through here, so the filters hear of a
// bounds change but not of a write that leaves the box the same. The new box is stored before they
// are told.
void Mesh::PutBounds(const Bounds& b) {
    if (SameBits(b, bounds_)) return;
    bounds_ = b;
    holders_.Changed();
}

void Mesh::SetBounds(const Bounds& b) { PutBounds(b); }

// An empty span is accepted and removes the channel; any other length must equal the vertex count,
// so vertices have to be set first. A refusal leaves the channel and version_ as they were.
template <typename T>
bool Mesh::SetChannel(std::vector<T>& channel, std::span<const T> values, const char* what) {
    if (!values.empty() && values.size() != vertices_.size()) {
        Refuse(std::string(what) + " has " + std::to_string(values.size()) +
               " entries; it needs the vertex count " + std::to_string(vertices_.size()));
        return false;
    }
    channel.assign(values.begin(), values.end());
    ++version_;
    return true;
}

std::vector<Color32> Mesh::colors32() const {
    return std::vector<Color32>(colors_.begin(), colors_.end());
}

// Refuses to drop vertices that triangles still use: with a highest index of 5, at least 6
// vertices are needed. To go lower, set smaller triangles or call Clear first. The bounds are not
// recomputed here; SetTriangles or RecalculateBounds does that.
bool Mesh::SetVertices(std::span<const Vector3> vertices) {
    for (int32_t index : triangles_) {
        if (static_cast<size_t>(index) >= vertices.size()) {
            Refuse("vertices: " + std::to_string(vertices.size()) +
                   " is fewer than the triangles refer to");
            return false;
        }
    }
    const bool hadVertices = !vertices_.empty();
    vertices_.assign(vertices.begin(), vertices.end());
    // The filters are told only when the mesh turns from empty to filled or back; going from 4 to
    // 8 vertices does not notify them.
    if (hadVertices != !vertices_.empty()) holders_.Changed();
    size_t n = vertices_.size();
    FitTo(uv_, n);
    FitTo(uv2_, n);
    FitTo(colors_, n);
    FitTo(normals_, n);
    FitTo(tangents_, n);
    FitTo(boneWeights_, n);
    ++version_;
    return true;
}

bool Mesh::SetUV(std::span<const Vector2> uv) { return SetChannel(uv_, uv, "uv"); }
bool Mesh::SetUV2(std::span<const Vector2> uv) { return SetChannel(uv2_, uv, "uv2"); }
bool Mesh::SetColors(std::span<const Color> c) { return SetChannel(colors_, c, "colors"); }
bool Mesh::SetNormals(std::span<const Vector3> n) { return SetChannel(normals_, n, "normals"); }
bool Mesh::SetTangents(std::span<const Vector4> t) { return SetChannel(tangents_, t, "tangents"); }

bool Mesh::SetBoneWeights(std::span<const BoneWeight> w) {
    return SetChannel(boneWeights_, w, "boneWeights");
}

void Mesh::SetBindposes(std::span<const Matrix4x4> bindposes) {
    bindposes_.assign(bindposes.begin(), bindposes.end());
    ++version_;
}

bool Mesh::SetColors32(std::span<const Color32> colors) {
    std::vector<Color> converted(colors.begin(), colors.end());
    return SetChannel(colors_, std::span<const Color>(converted), "colors32");
}

// All checks run before anything is stored, so a refused list leaves the old triangles in place.
// Every stored index is therefore valid, which lets RecalculateNormals and Raycast index the
// vertices without checks.
bool Mesh::SetTriangles(std::span<const int32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Refuse("triangles: length " + std::to_string(triangles.size()) + " is not a multiple of 3");
        return false;
    }
    for (int32_t index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= vertices_.size()) {
            Refuse("triangles: index " + std::to_string(index) + " is outside the " +
                   std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    }
    triangles_.assign(triangles.begin(), triangles.end());
    RecalculateBounds();
    ++version_;
    return true;
}

// Dropping the triangles as well lets the next SetVertices take any count.
void Mesh::Clear() {
    if (!vertices_.empty()) holders_.Changed();
    vertices_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    normals_.clear();
    tangents_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    triangles_.clear();
    PutBounds(Bounds());
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        PutBounds(Bounds());
        return;
    }
    // Starting from the first vertex keeps the origin out of the box unless the mesh reaches it.
    // Vertices that no triangle uses count too.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    Bounds b = bounds_;
    b.SetMinMax(lo, hi);
    PutBounds(b);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices_.size());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vector3& a = vertices_[triangles_[t]];
        const Vector3& b = vertices_[triangles_[t + 1]];
        const Vector3& c = vertices_[triangles_[t + 2]];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger triangles weigh more in the normals of the vertices they share.
        Vector3 n = Vector3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sum[triangles_[t + k]] += n;
    }
    for (Vector3& n : sum) n = n.normalized();
    normals_ = std::move(sum);
    ++version_;
}

// Tests every triangle and keeps the nearest hit. The ray must be in the mesh's own space, since
// the vertices are used untransformed.
std::optional<Mesh::Hit> Mesh::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<Hit> best;
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vector3& a = vertices_[triangles_[t]];
        const Vector3& b = vertices_[triangles_[t + 1]];
        const Vector3& c = vertices_[triangles_[t + 2]];
        // Moller-Trumbore, both faces.
        Vector3 e1 = b - a;
        Vector3 e2 = c - a;
        Vector3 p = Vector3::Cross(ray.direction, e2);
        float det = Vector3::Dot(e1, p);
        // A determinant near 0 means that the ray runs parallel to the triangle or that the
        // triangle has no area; skipping it avoids dividing by almost nothing.
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vector3 s = ray.origin - a;
        float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(ray.direction, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        float d = Vector3::Dot(e2, q) * inv;
        // The distance counts in lengths of ray.direction, so it is a true distance only for a
        // unit direction. Hits behind the origin are negative and dropped.
        if (d < 0.0f || d > maxDistance) continue;
        // On equal distances, such as a hit on a shared edge, the earlier triangle wins.
        if (best && best->distance <= d) continue;
        Hit hit;
        hit.distance = d;
        hit.point = ray.GetPoint(d);
        Vector3 n = Vector3::Cross(e1, e2).normalized();
        // Both faces can be hit, so the normal is turned to face against the ray.
        hit.normal = Vector3::Dot(n, ray.direction) > 0.0f ? -n : n;
        hit.triangleIndex = static_cast<int32_t>(t / 3);
        // These are the weights of a, b and c, and they sum to 1. For a = (0, 0, 0), b = (1, 0,
        // 0), c = (0, 1, 0) and a ray from (0.25, 0.5, -1) along +z, u = 0.25, v = 0.5 and d = 1,
        // which gives (0.25, 0.25, 0.5).
        hit.barycentricCoordinate = Vector3(1.0f - u - v, u, v);
        if (uv_.size() == vertices_.size()) {
            hit.textureCoord = uv_[triangles_[t]] * (1.0f - u - v) + uv_[triangles_[t + 1]] * u +
                               uv_[triangles_[t + 2]] * v;
        }
        best = hit;
    }
    return best;
}

}  // namespace town::platform
