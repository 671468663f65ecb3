// Geometry built in code: vertices with optional uv, colour, normal and tangent channels,
// a triangle list and bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/BoneWeight.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Color32.h"
#include "platform/engine/DeviceId.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"

namespace town::platform {

class MeshFilter;

class Mesh {
  public:
    // Where a ray meets the mesh.
    struct Hit {
        float distance = 0.0f;
        Vector3 point;
        Vector3 normal;
        int32_t triangleIndex = -1;
        Vector3 barycentricCoordinate;
        Vector2 textureCoord;
    };

    Mesh() = default;

    std::string name;

    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Vector2>& uv2() const { return uv2_; }
    const std::vector<Color>& colors() const { return colors_; }
    std::vector<Color32> colors32() const;
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    // Skinning data: one weight per vertex (empty or of the vertex count, like the other
    // channels) and one bind pose per bone: the bone's world-to-local matrix at bind time,
    // times the mesh's local-to-world then.
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    bool SetBoneWeights(std::span<const BoneWeight> weights);
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::span<const Matrix4x4> bindposes);
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b);
    // Bumped by every accepted change; renderers use it to notice a rebuilt mesh.
    uint64_t version() const { return version_; }
    // Names this mesh (not its copies) to drawing backends.
    uint64_t deviceId() const { return deviceId_.value(); }

    // Setting the vertices is refused (logged, false, mesh unchanged) when the triangles refer
    // to a vertex the new array lacks. Otherwise the other channels are cut or padded with
    // zeros to the new count; bounds are not recomputed (RecalculateBounds).
    bool SetVertices(std::span<const Vector3> vertices);
    // A per-vertex channel must be empty (clears it) or hold exactly one entry per vertex;
    // any other length is refused (logged, false, channel unchanged).
    bool SetUV(std::span<const Vector2> uv);
    bool SetUV2(std::span<const Vector2> uv);
    bool SetColors(std::span<const Color> colors);
    bool SetColors32(std::span<const Color32> colors);
    bool SetNormals(std::span<const Vector3> normals);
    bool SetTangents(std::span<const Vector4> tangents);
    // Refused (logged, false) unless a multiple of 3 long with every index within the
    // vertices. Bounds are recomputed, as setting triangles does.
    bool SetTriangles(std::span<const int32_t> triangles);

    // Drops every array; the bounds become empty.
    void Clear();
    void RecalculateBounds();
    // Area-weighted face normals averaged per vertex.
    void RecalculateNormals();
    void MarkDynamic() {}

    // The nearest hit of the ray within maxDistance, both faces counted, in mesh coordinates.
    std::optional<Hit> Raycast(const Ray& ray, float maxDistance) const;

  private:
    friend class MeshFilter;

    // The filters holding this mesh, told when what decides where it is drawn (its bounds,
    // whether it has vertices) changes. Not part of the mesh's contents: a copy starts with
    // none, and taking another's contents tells this mesh's own.
    class Holders {
      public:
        Holders() = default;
        Holders(const Holders&) {}
        Holders& operator=(const Holders&);
        void Changed() const;

        std::vector<MeshFilter*> filters;
    };

    template <typename T>
    bool SetChannel(std::vector<T>& channel, std::span<const T> values, const char* what);
    void Refuse(const std::string& why) const;
    // Sets the bounds, telling the holders when they change.
    void PutBounds(const Bounds& b);

    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<int32_t> triangles_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    uint64_t version_ = 0;
    DeviceId deviceId_;
    Holders holders_;
};

}  // namespace town::platform
