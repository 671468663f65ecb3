// Builds the textured quad meshes that world sprites draw.
#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Mesh.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town {

namespace platform {
class Material;
class SceneObject;
}  // namespace platform

class MVQuad {
  public:
    // Gives the object a mesh filter and a mesh renderer that neither casts nor receives
    // shadows and draws the material. With a mesh given the filter uses it as it is; else a new
    // quad mesh of that size and centre is built, textured by the rectangle (the whole texture
    // when none).
    static void SetupQuad(platform::SceneObject& sceneObject,
                          std::shared_ptr<platform::Material> material, float width, float height,
                          platform::Vector2 center, const std::optional<platform::Rect>& rect,
                          std::shared_ptr<platform::Mesh> mesh = nullptr);
    // The quad spans x from -center.x - width / 2 to -center.x + width / 2 (likewise y), at
    // z = 0. The texture runs mirrored in u against local x: the billboard rule turns the quad's
    // forward towards the camera, so the picture reads the right way round. With verticesOnly
    // the texture coordinates and triangles are left as they are.
    static void SetupQuadMesh(platform::Mesh& mesh, float width, float height,
                              platform::Vector2 center, bool verticesOnly,
                              const std::optional<platform::Rect>& rect);
};

}  // namespace town
