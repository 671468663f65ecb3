// Primitive meshes and their objects.
#include "platform/engine/Primitive.h"

#include <vector>

#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"

namespace town::platform {

// Builds a four-vertex mesh for the requested shape and hangs it on a new scene object. Plane and
// quad differ in corners, normal and name, and share texture coordinates and indices, so the
// corner order must stay the same in both branches. The result is null when no object could be
// made.
SceneObjectPtr Primitive::Create(PrimitiveType type) {
    bool plane = type == PrimitiveType::Plane;
    SceneObjectPtr object = SceneObject::Create(plane ? "Plane" : "Quad");
    if (!object) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = plane ? "Plane" : "Quad";
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    if (plane) {
        vertices = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
        normals.assign(4, Vector3::up);
    } else {
        vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        normals.assign(4, Vector3::back);
    }
    // Texture v runs with +z on the plane and +y on the quad.
    std::vector<Vector2> uv{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh->SetVertices(vertices);
    mesh->SetUV(uv);
    mesh->SetNormals(normals);
    // Cross(v2 - v0, v1 - v0) must point along the normal. On the plane (0,0,10) x (10,0,0) =
    // (0,100,0), +y; the quad's corners give -z.
    mesh->SetTriangles(std::vector<int32_t>{0, 2, 1, 2, 3, 1});
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>();
    object->AddComponent<MeshCollider>();
    return object;
}

}  // namespace town::platform
