/*
 * Builds the mesh and renderer setup of a flat textured rectangle. SetupQuad attaches the
 * components and calls SetupQuadMesh when no finished mesh is handed in; SetupQuadMesh can also be
 * used alone to move the corners of an existing quad.
 */
#include "presentation/MVQuad.h"

#include <array>

#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"

namespace town {

void MVQuad::SetupQuad(platform::SceneObject& sceneObject,
                       std::shared_ptr<platform::Material> material, float width, float height,
                       platform::Vector2 center, const std::optional<platform::Rect>& rect,
                       std::shared_ptr<platform::Mesh> mesh) {
    auto filter = sceneObject.AddComponent<platform::MeshFilter>();
    auto renderer = sceneObject.AddComponent<platform::MeshRenderer>();
    if (renderer) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        renderer->SetSharedMaterial(std::move(material));
    }
    if (!filter) return;
    // A given mesh is shared rather than copied, and size, centre and rectangle are then ignored.
    if (mesh) {
        filter->SetSharedMesh(std::move(mesh));
        return;
    }
    auto quad = std::make_shared<platform::Mesh>();
    SetupQuadMesh(*quad, width, height, center, false, rect);
    filter->SetMesh(std::move(quad));
}

void MVQuad::SetupQuadMesh(platform::Mesh& mesh, float width, float height,
                           platform::Vector2 center, bool verticesOnly,
                           const std::optional<platform::Rect>& rect) {
    // The centre is subtracted: width 10 with center.x = 3 spans x from -8 to 2.
    const float left = -center.x - width / 2.0f;
    const float right = -center.x + width / 2.0f;
    const float bottom = -center.y - height / 2.0f;
    const float top = -center.y + height / 2.0f;
    // Corner order is lower left, upper left, lower right, upper right. The texture coordinates
    // and triangle indices below depend on it, so all three must change together.
    const std::array<platform::Vector3, 4> vertices = {
        platform::Vector3(left, bottom, 0.0f), platform::Vector3(left, top, 0.0f),
        platform::Vector3(right, bottom, 0.0f), platform::Vector3(right, top, 0.0f)};
    mesh.SetVertices(vertices);
    if (verticesOnly) {
        // Moved corners would otherwise leave the mesh with its old bounds.
        mesh.RecalculateBounds();
        return;
    }
    const platform::Rect r = rect.value_or(platform::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // The left corners take xMax and the right ones xMin, which makes the mirroring in u.
    const std::array<platform::Vector2, 4> uv = {
        platform::Vector2(r.xMax(), r.yMin()), platform::Vector2(r.xMax(), r.yMax()),
        platform::Vector2(r.xMin(), r.yMin()), platform::Vector2(r.xMin(), r.yMax())};
    mesh.SetUV(uv);
    // The two triangles share the diagonal between corners 1 and 2 and wind the same way, so both
    // face the same side.
    const std::array<int32_t, 6> triangles = {2, 1, 0, 1, 2, 3};
    mesh.SetTriangles(triangles);
}

}  // namespace town
