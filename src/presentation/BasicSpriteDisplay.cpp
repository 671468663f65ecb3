// The quad sprite's side of the display controller interface: material, colour, mask, scale and
// the GUI attachment.
#include <array>
#include <string>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/MVMath.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/BasicSprite.h"

namespace town {

namespace {

constexpr const char* kMaskShader = "Unlit/TransparentMask";
constexpr const char* kTwoImageMaskShader = "Custom/TwoImageWithMask";
constexpr const char* kAlternativeMaskShader = "Custom/RGBAlphaOverlay_Mask";
// This name is only compared against: a material using this shader gets the alternative mask
// shader when CheckReloadShader() holds.
constexpr const char* kAlternativeShader = "Custom/RGBAlphaOverlay";

// A null object gives a null renderer, so callers need a single check for a missing object and a
// missing renderer.
std::shared_ptr<platform::MeshRenderer> RendererOf(const platform::SceneObjectPtr& object) {
    return object ? object->GetComponent<platform::MeshRenderer>() : nullptr;
}

// The texture coordinates of a quad in vertex order for the rectangle (xMax, yMin), (xMax, yMax),
// (xMin, yMin), (xMin, yMax).
std::array<platform::Vector2, 4> QuadUVs(const platform::Rect& r) {
    // The full rectangle from 0 to 1 gives (1,0), (1,1), (0,0), (0,1). SetMaskPercentage relies on
    // this order: it takes the lowest y from entry 0 and the highest from entry 1.
    return {platform::Vector2(r.xMax(), r.yMin()), platform::Vector2(r.xMax(), r.yMax()),
            platform::Vector2(r.xMin(), r.yMin()), platform::Vector2(r.xMin(), r.yMax())};
}

}  // namespace

// The mesh name and the flag are ignored; the result is a plain Clone().
std::shared_ptr<IDisplayController> BasicSprite::CloneWithHitMesh(DisplayControllerManager* dcm,
                                                                  const std::string&, bool) const {
    return Clone(dcm);
}

std::shared_ptr<IDisplayController> BasicSprite::CloneAndSetVisible(
    DisplayControllerManager* dcm) const {
    std::shared_ptr<BasicSprite> clone = Clone(dcm);
    clone->SetVisible(true);
    return clone;
}

// Throws on every call, so code holding a controller of unknown kind must not ask a sprite for its
// state.
std::optional<std::string> BasicSprite::GetDisplayState() const {
    throw InvalidOperationException("Cannot call GetDisplayState() in BasicSprite");
}

// The slash decides how the name is read: with one it is a material path, without one a texture
// name looked up in the atlas library. A null name changes nothing.
void BasicSprite::UpdateMaterialOrTexture(const std::optional<std::string>& name) {
    if (!name) return;
    std::shared_ptr<platform::Material> mat;
    // The whole material is the default; it stays for a material path and for an atlas entry that
    // brings no coordinates.
    std::array<platform::Vector2, 4> uvs = QuadUVs(platform::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    if (name->find('/') == std::string::npos) {
        std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(*name);
        if (found && found->atlas) {
            mat = TextureLibrarian::LookUp(found->atlas->name, "Materials/lod/", false);
            if (found->atlasCoords) {
                platform::Rect rect;
                found->atlas->GetUVs(*found->atlasCoords, rect);
                uvs = QuadUVs(rect);
            }
        }
        // Setting one name clears the other, so the sprite is described by a texture or by a
        // material, not both.
        material.reset();
        texture = *name;
    } else {
        mat = TextureLibrarian::LookUp(*name);
        material = *name;
        texture.reset();
    }
    // The name is already recorded here, so a sprite without a scene object still remembers it.
    if (!sceneObject) return;
    if (auto renderer = RendererOf(sceneObject)) renderer->SetSharedMaterial(mat);
    if (auto filter = sceneObject->GetComponent<platform::MeshFilter>()) filter->mesh()->SetUV(uvs);
}

// Swaps the material to a mask shader on the first call, then turns the percentage into a height
// within the sprite's own texture rectangle. Values outside 0 to 1 are clamped.
void BasicSprite::SetMaskPercentage(float pct) {
    pct = MVMath::ClampF(pct, 0.0f, 1.0f);
    auto renderer = RendererOf(sceneObject);
    std::shared_ptr<platform::Material> mat = renderer ? renderer->material() : nullptr;
    if (!mat) return;
    // assignedShader keeps the original shader and also marks the mask as active. It is filled
    // only while empty; otherwise a second call would store the mask shader as the original.
    if (!assignedShader) {
        assignedShader = mat->shader();
        const std::string current = mat->shaderName();
        std::string mask = current.find("TwoImageColorOverlay") != std::string::npos
                               ? kTwoImageMaskShader
                               : kMaskShader;
        if (CommonUtils::CheckReloadShader() && current == kAlternativeShader)
            mask = kAlternativeMaskShader;
        mat->SetShader(platform::Shader::Find(mask));
    } else if (pct == 0.0f) {
        // Zero on a masked sprite restores the original shader, and clearing the field lets a
        // later call start the mask afresh.
        mat->SetShader(assignedShader);
        assignedShader.reset();
        return;
    }
    // A ymin of 1 is taken as a range not yet read. Vertices 0 and 1 then supply the bottom and
    // top texture y.
    if (ymin == 1.0f) {
        auto filter = sceneObject->GetComponent<platform::MeshFilter>();
        const platform::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
        if (mesh && mesh->uv().size() >= 2) {
            ymin = mesh->uv()[0].y;
            ymax = mesh->uv()[1].y;
        }
    }
    // The range matters because an atlas sprite covers only part of its texture: with ymin 0.25,
    // ymax 0.75 and pct 0.5 the shader receives 0.25 + 0.5 * 0.5 = 0.5.
    mat->SetFloat("_Mask", ymin + pct * (ymax - ymin));
}

// Without a renderer or material the sprite counts as opaque.
float BasicSprite::Alpha() const {
    auto renderer = RendererOf(sceneObject);
    auto mat = renderer ? renderer->sharedMaterial() : nullptr;
    return mat ? mat->color().a : 1.0f;
}

void BasicSprite::SetAlpha(float alpha) {
    auto renderer = RendererOf(sceneObject);
    if (!renderer || !renderer->sharedMaterial()) return;
    // A material lacking the colour property is left alone, before material() is asked for.
    if (!renderer->sharedMaterial()->HasProperty(platform::Material::kColor)) return;
    std::shared_ptr<platform::Material> mat = renderer->material();
    platform::Color c = mat->color();
    c.a = alpha;
    mat->SetColor(c);
}

platform::Color BasicSprite::Color() const {
    auto renderer = RendererOf(sceneObject);
    auto mat = renderer ? renderer->sharedMaterial() : nullptr;
    return mat ? mat->color() : platform::Color::white;
}

void BasicSprite::SetColor(platform::Color color) {
    auto renderer = RendererOf(sceneObject);
    if (!renderer || !renderer->sharedMaterial()) return;
    renderer->material()->SetColor(color);
}

// The pointer is borrowed from the scene object and must not be deleted; it is null without one.
platform::Transform* BasicSprite::Transform() const {
    return sceneObject ? &sceneObject->transform() : nullptr;
}

// Without a scene object the getters here answer neutral values, such as unit scale, so callers
// need no check of their own.
platform::Vector3 BasicSprite::Scale() const {
    return sceneObject ? sceneObject->transform().localScale() : platform::Vector3::one;
}

void BasicSprite::SetScale(platform::Vector3 scale) {
    if (sceneObject) sceneObject->transform().SetLocalScale(scale);
}

platform::Vector3 BasicSprite::Forward() const {
    return sceneObject ? sceneObject->transform().forward() : platform::Vector3::forward;
}

platform::Vector3 BasicSprite::Up() const {
    return sceneObject ? sceneObject->transform().up() : platform::Vector3::up;
}

bool BasicSprite::isVisible() const {
    auto renderer = RendererOf(sceneObject);
    return renderer && renderer->isVisible();
}

// The target name is ignored, since the element always hangs on the sprite's own node.
void BasicSprite::AttachGUIElementToTarget(KXGUIElement* element, const std::string&) {
    if (!element || !sceneObject) return;
    element->SetTransformParent(&sceneObject->transform());
    // Zeroing the local position after parenting puts the element at the sprite's origin.
    if (platform::Transform* node = element->tform())
        node->SetLocalPosition(platform::Vector3::zero);
}

}  // namespace town
