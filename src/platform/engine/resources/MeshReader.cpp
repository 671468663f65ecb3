// Mesh descriptions to Mesh objects.
#include "platform/engine/resources/MeshReader.h"

#include <limits>
#include <vector>

#include "platform/engine/resources/JsonReading.h"

namespace town::platform {

namespace {

template <class T, class F>
std::vector<T> ReadList(const JsonNode& root, const char* key, F&& read) {
    std::vector<T> values;
    const JsonNode* node = root.Get(key);
    if (!node) return values;
    JsonReading::At(key, [&] {
        const auto& items = JsonReading::Array(*node).items();
        values.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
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
    if (!(mesh.*set)(values)) {
        throw ResourceFormatError(std::to_string(values.size()) + " entries; the mesh has " +
                                      std::to_string(mesh.vertexCount()) + " vertices",
                                  key);
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshReader::Read(std::span<const uint8_t> bytes,
                                       const AssetFormats::Context& context, std::string& error) {
    return JsonReading::Document(
        bytes, {"vertices", "triangles", "uv", "uv2", "colors", "normals", "tangents"}, error,
        [&](const JsonNode& root) {
            if (!root.Get("vertices")) throw ResourceFormatError("missing key 'vertices'");
            auto mesh = std::make_shared<Mesh>();
            mesh->name = AssetFormats::NameOf(context.path);
            auto vertices = ReadList<Vector3>(root, "vertices", JsonReading::ReadVector3);
            auto triangles = ReadList<int32_t>(root, "triangles", [](const JsonNode& n) {
                return static_cast<int32_t>(
                    JsonReading::Integer(n, 0, std::numeric_limits<int32_t>::max()));
            });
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
            if (!mesh->SetTriangles(triangles)) {
                throw ResourceFormatError("not a multiple of 3, or an index outside the vertices",
                                          "triangles");
            }
            mesh->RecalculateBounds();
            return mesh;
        });
}

}  // namespace town::platform
