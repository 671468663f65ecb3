/*
 * Builds and moves a single textured quad in the scene. The constructors only record what to draw
 * and how large; Initialize turns that into a material and a texture rectangle, and
 * CreateQuadSceneObject makes the node that the other methods work on. Before that step, and again
 * after Destroy, the methods here that need the node do nothing or return a neutral value such as
 * false or zero. A clone takes its settings from the prototype and runs Initialize itself, so it
 * owns its node but shares the hit rectangle.
 */
#include "presentation/BasicSprite.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/MVQuad.h"

namespace town {

namespace {

// The length test must come first. For "a.fbx" against "_asset.fbx" the unsigned difference 5 - 10
// would wrap to a huge position, and compare would throw.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// How far a tap ray reaches into a mesh collider.
constexpr float kMeshColliderReach = 5000.0f;

}  // namespace

BasicSprite::BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                         platform::Vector2 center, float width, float height)
    : BasicSprite(std::move(material), std::move(texture), center, width, height,
                  std::make_shared<QuadHitObject>(center, width, height)) {}

BasicSprite::BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                         platform::Vector2 center, float width, float height,
                         std::shared_ptr<QuadHitObject> hitRectangle)
    : material(std::move(material)),
      texture(std::move(texture)),
      center(center),
      width(width),
      height(height),
      quadHitObject(std::move(hitRectangle)) {
    // The member is named through this because the parameter of the same name has already been
    // moved from.
    if (this->texture) {
        std::optional<Quen::AtlasAndCoords> found =
            ZNTextureLibrary::GetAtlasCoords(*this->texture);
        if (found && found->atlas) this->material = found->atlas->name;
    }
}

BasicSprite::BasicSprite(FromPrototype, const BasicSprite& prototype)
    : material(prototype.material),
      texture(prototype.texture),
      center(prototype.center),
      width(prototype.width),
      height(prototype.height),
      quadHitObject(prototype.quadHitObject),
      isPerspectiveInArt_(prototype.isPerspectiveInArt_) {}

std::shared_ptr<BasicSprite> BasicSprite::Clone(DisplayControllerManager* /*dcm*/) const {
    auto clone = std::make_shared<BasicSprite>(FromPrototype{}, *this);
    clone->Initialize();
    return clone;
}

bool BasicSprite::Intersects(const platform::Ray& ray) const {
    if (!sceneObject) return false;
    // A collider decides alone: when the ray misses it, the hit rectangle is not tried as a second
    // chance.
    if (auto collider = sceneObject->GetComponent<platform::MeshCollider>()) {
        platform::RaycastHit hit;
        return collider->Raycast(ray, hit, kMeshColliderReach);
    }
    return quadHitObject &&
           quadHitObject->Intersects(sceneObject->transform(), ray, platform::Vector2(0.0f, 0.0f));
}

void BasicSprite::Initialize() {
    std::shared_ptr<platform::Material> mat;
    std::optional<platform::Rect> rect;
    if (texture) {
        // The frame is looked up again because the constructor kept only the atlas name, not the
        // frame's coordinates.
        std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(*texture);
        if (found && found->atlas) {
            mat = TextureLibrarian::LookUp(found->atlas->name, "Materials/lod/", false);
            if (found->atlasCoords) {
                // The rectangle has to exist before GetUVs can write into it. An atlas entry
                // without coordinates leaves it empty, and the quad is then set up without one.
                rect.emplace();
                found->atlas->GetUVs(*found->atlasCoords, *rect);
            }
        }
    } else if (material) {
        mat = TextureLibrarian::LookUp(*material);
    }
    // A null result means that no scene object could be made, so there is no renderer to disable.
    if (!CreateQuadSceneObject("BasicSprite", std::move(mat), rect, nullptr)) return;
    if (auto renderer = sceneObject->GetComponent<platform::MeshRenderer>())
        renderer->SetEnabled(false);
}

platform::SceneObjectPtr BasicSprite::CreateQuadSceneObject(
    const std::string& name, std::shared_ptr<platform::Material> mat,
    const std::optional<platform::Rect>& rect, std::shared_ptr<platform::Mesh> mesh) {
    sceneObject = OrvelGameResources::CreateEmpty(name);
    if (!sceneObject) return nullptr;
    if (mesh) {
        // The mask shader's vertical range is that of the model's own coordinates.
        ymax = 0.0f;
        ymin = 1.0f;
        // The range starts inverted, at 0 for the maximum and 1 for the minimum, so the first
        // coordinate between them sets both. Coordinates of 0.2 and 0.7 end as ymin 0.2 and ymax
        // 0.7; a mesh without coordinates leaves the start values.
        for (const platform::Vector2& uv : mesh->uv()) {
            ymax = std::max(ymax, uv.y);
            ymin = std::min(ymin, uv.y);
        }
    }
    // The mesh pointer is given away here, so its coordinates have to be read before this call.
    MVQuad::SetupQuad(*sceneObject, std::move(mat), width, height, center, rect, std::move(mesh));
    return sceneObject;
}

void BasicSprite::PublicInitialize() {
    Initialize();
    if (!sceneObject) return;
    // Enabling must follow Initialize, which ends by disabling this same renderer.
    if (auto renderer = sceneObject->GetComponent<platform::MeshRenderer>())
        renderer->SetEnabled(true);
}

void BasicSprite::SetBillboardScaling(platform::Vector3 scale) {
    overallScale = scale;
    // The stored size never includes the scale, so repeated calls do not compound. At width 10, a
    // scale of 2 draws 20 and a later scale of 3 draws 30, while width stays 10.
    Resize(center, width, height);
}

void BasicSprite::Resize(platform::Vector2 newCenter, float newWidth, float newHeight) {
    // A model's vertices must not be overwritten with those of a quad, so a hit mesh name with
    // this ending skips the rebuild.
    const bool modelMesh = HitMeshName && EndsWith(*HitMeshName, "_asset.fbx");
    if (!modelMesh && sceneObject) {
        auto filter = sceneObject->GetComponent<platform::MeshFilter>();
        if (filter && filter->sharedMesh()) {
            MVQuad::SetupQuadMesh(*filter->mesh(), newWidth * overallScale.x,
                                  newHeight * overallScale.y, newCenter, true, std::nullopt);
        }
    }
    // The values are stored unscaled, and also when nothing was rebuilt, so a sprite resized
    // before Initialize gets its quad at the new size.
    center = newCenter;
    width = newWidth;
    height = newHeight;
}

void BasicSprite::Billboard(const BillboardDelegate& rule) {
    // The rule acts at once and is not stored, so a node that should keep turning needs a call
    // each time.
    if (sceneObject && rule) rule(sceneObject->transform(), *this);
}

bool BasicSprite::Visible() const {
    if (!sceneObject) return false;
    // This reads the renderer's switch, not whether a camera sees the quad, which is what
    // isVisible answers.
    auto renderer = sceneObject->GetComponent<platform::MeshRenderer>();
    return renderer && renderer->enabled();
}

void BasicSprite::SetVisible(bool visible) {
    if (!sceneObject) return;
    if (auto renderer = sceneObject->GetComponent<platform::MeshRenderer>())
        renderer->SetEnabled(visible);
    // The recursive call takes the node's children along, so elements attached under the sprite
    // are switched with it.
    sceneObject->SetActiveRecursively(visible);
}

platform::Vector3 BasicSprite::Position() const {
    return sceneObject ? sceneObject->transform().position() : platform::Vector3::zero;
}

void BasicSprite::SetPosition(platform::Vector3 position) {
    if (sceneObject) sceneObject->transform().SetPosition(position);
}

void BasicSprite::Face(platform::Vector3 direction, platform::Vector3 worldUp) {
    if (!sceneObject) return;
    platform::Transform& node = sceneObject->transform();
    // LookAt takes a point, not a direction, so the direction is added to the node's own position.
    // A node at (2, 0, 0) facing (0, 0, 1) looks at (2, 0, 1).
    node.LookAt(node.position() + direction, worldUp);
}

void BasicSprite::Translate(platform::Vector3 translation) {
    if (sceneObject) sceneObject->transform().Translate(translation, platform::Space::Self);
}

void BasicSprite::Destroy() {
    if (!sceneObject) return;
    OrvelGameResources::Destroy(sceneObject);
    // Dropping the reference makes the null tests in the other methods take effect, and a second
    // Destroy returns at its first line.
    sceneObject.reset();
}

}  // namespace town
