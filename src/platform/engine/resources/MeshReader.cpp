// Mesh descriptions to Mesh objects.
#include "platform/engine/resources/MeshReader.h"

#include <limits>
#include <vector>

#include "platform/engine/resources/JsonReading.h"

namespace town::platform {

namespace {

// Builds a Mesh from a JSON description made of parallel lists. ReadList turns one key's array
// into typed values, and Put hands a per-vertex list to the matching Mesh setter and throws if the
// mesh refuses it. The vertices have to be set first, because the other channels and the triangle
// indices are judged against them. JsonReading::Document surrounds the whole read, so any
// ResourceFormatError ends in `error` and a null result.
template <class T, class F>
std::vector<T> ReadList(const JsonNode& root, const char* key, F&& read) {
    std::vector<T> values;
    const JsonNode* node = root.Get(key);
    // An absent key gives the same empty list as "[]", so a caller that needs the key must look
    // for it itself.
    if (!node) return values;
    JsonReading::At(key, [&] {
        const auto& items = JsonReading::Array(*node).items();
        values.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            // Puts the element's index into the error, below the key added by the outer At.
            values.push_back(
                JsonReading::At(JsonReading::Index(i), [&] { return read(items[i]); }));
        }
    });
    return values;
}

// Refuses a channel the mesh did not take (the mesh logs the reason).
template <class T>
void Put(const char* key, const std::vector<T>& values, bool (Mesh::*set)(std::span<const T>),
         Mesh& mesh) {
    // An absent channel arrives as an empty list and is still passed to the setter. On refusal the
    // message gives both counts, such as "3 entries; the mesh has 4 vertices", placed under the
    // channel's key.
    if (!(mesh.*set)(values)) {
        throw ResourceFormatError(std::to_string(values.size()) + " entries; the mesh has " +
                                      std::to_string(mesh.vertexCount()) + " vertices",
                                  key);
    }
}

// [bone, weight, bone, weight, ...]: up to four pairs, a bone index of 0 or more and a weight
// within [0, 1].
BoneWeight ReadBoneWeight(const JsonNode& node) {
    const auto& items = JsonReading::Array(node).items();
    // Five entries fail as an incomplete pair and ten as too many; an empty array passes.
    if (items.size() % 2 != 0 || items.size() > 8) {
        throw ResourceFormatError("not up to four pairs of bone and weight");
    }
    // Pairs not given stay at bone 0 with weight 0: [2, 0.75, 5, 0.25] gives bones 2, 5, 0, 0 and
    // weights 0.75, 0.25, 0, 0.
    int32_t index[4] = {0, 0, 0, 0};
    float weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (size_t k = 0; k < items.size() / 2; ++k) {
        index[k] = static_cast<int32_t>(
            JsonReading::Integer(items[2 * k], 0, std::numeric_limits<int32_t>::max()));
        weight[k] = JsonReading::Float(items[2 * k + 1]);
        if (!(weight[k] >= 0.0f && weight[k] <= 1.0f))
            throw ResourceFormatError("weight outside [0, 1]");
    }
    return BoneWeight{index[0],  index[1],  index[2],  index[3],
                      weight[0], weight[1], weight[2], weight[3]};
}

// Sixteen numbers, column by column.
Matrix4x4 ReadMatrix(const JsonNode& node) {
    const auto& items = JsonReading::Array(node).items();
    if (items.size() != 16) throw ResourceFormatError("not 16 numbers");
    Matrix4x4 m;
    // The flat index runs down the columns, so entry 4 of the array is the top of the second
    // column.
    for (int i = 0; i < 16; ++i) m[i] = JsonReading::Float(items[static_cast<size_t>(i)]);
    return m;
}

}  // namespace

std::shared_ptr<Mesh> MeshReader::Read(std::span<const uint8_t> bytes,
                                       const AssetFormats::Context& context, std::string& error) {
    return JsonReading::Document(
        bytes,
        {"vertices", "triangles", "uv", "uv2", "colors", "normals", "tangents", "boneWeights",
         "bindposes"},
        error, [&](const JsonNode& root) {
            // Only a missing key is refused here; an empty array gets past this check.
            if (!root.Get("vertices")) throw ResourceFormatError("missing key 'vertices'");
            auto mesh = std::make_shared<Mesh>();
            mesh->name = AssetFormats::NameOf(context.path);
            auto vertices = ReadList<Vector3>(root, "vertices", JsonReading::ReadVector3);
            auto triangles = ReadList<int32_t>(root, "triangles", [](const JsonNode& n) {
                // The lower bound refuses negative indices and the upper one makes the cast
                // lossless. Whether an index lies within the vertices is left to SetTriangles.
                return static_cast<int32_t>(
                    JsonReading::Integer(n, 0, std::numeric_limits<int32_t>::max()));
            });
            // Must precede the Put calls and SetTriangles, which depend on the vertex count.
            mesh->SetVertices(vertices);
            Put("uv", ReadList<Vector2>(root, "uv", JsonReading::ReadVector2), &Mesh::SetUV, *mesh);
            Put("uv2", ReadList<Vector2>(root, "uv2", JsonReading::ReadVector2), &Mesh::SetUV2,
                *mesh);
            Put("colors", ReadList<Color>(root, "colors", JsonReading::ReadColor), &Mesh::SetColors,
                *mesh);
            Put("normals", ReadList<Vector3>(root, "normals", JsonReading::ReadVector3),
                &Mesh::SetNormals, *mesh);
            Put("tangents", ReadList<Vector4>(root, "tangents", JsonReading::ReadVector4),
                &Mesh::SetTangents, *mesh);
            Put("boneWeights", ReadList<BoneWeight>(root, "boneWeights", ReadBoneWeight),
                &Mesh::SetBoneWeights, *mesh);
            // Set directly and not through Put, as the number of bind poses is not tied to the
            // number of vertices.
            mesh->SetBindposes(ReadList<Matrix4x4>(root, "bindposes", ReadMatrix));
            // Four indices, such as [0, 1, 2, 0], are refused as an incomplete triangle, and so is
            // index 4 in a mesh of four vertices.
            if (!mesh->SetTriangles(triangles)) {
                throw ResourceFormatError("not a multiple of 3, or an index outside the vertices",
                                          "triangles");
            }
            // Done last, once the vertices that the bounds come from are in place.
            mesh->RecalculateBounds();
            return mesh;
        });
}

}  // namespace town::platform
