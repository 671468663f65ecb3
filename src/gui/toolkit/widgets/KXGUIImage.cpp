/*
 * Draws one picture for a GUI element by driving a ZNSprite component on the same scene object.
 * The methods reach it through sprite(), and without one they change nothing or return an empty
 * value. Size, colour and bounds go straight to the sprite, while textures and materials go to its
 * renderer. The scaling methods find a native size and hand it to FitAndSet, which shrinks it and
 * writes it back.
 */
#include "gui/toolkit/widgets/KXGUIImage.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Resources.h"

namespace town {

using platform::Vector2;

namespace {

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::shared_ptr<KXGUIImage> KXGUIImage::Create(KXGUIElement* parent, const std::string& name,
                                               const std::string& texture,
                                               platform::Vector3 offset) {
    auto object = platform::SceneObject::Create(name);
    auto image = object->AddComponent<KXGUIImage>();
    // The sprite has to exist before the material is loaded below, since SetMaterial reaches the
    // renderer through it. The offset is written after parenting, so it counts from the parent's
    // node.
    image->SetSprite(object->AddComponent<ZNSprite>());
    image->SetParent(parent);
    object->transform().SetLocalPosition(offset);
    image->SetTextureFromMaterialPath(texture);
    return image;
}

std::shared_ptr<KXGUIImage> KXGUIImage::Create(KXGUIElement* parent, platform::Rect size,
                                               const std::string& asset) {
    auto object =
        platform::SceneObject::Create("KXGUIImage_" + std::to_string(KXGUIElement::InstanceID()));
    auto image = object->AddComponent<KXGUIImage>();
    image->Initialize(parent, size, asset);
    return image;
}

void KXGUIImage::Initialize(KXGUIElement* parent, const platform::Rect& rect,
                            const std::string& asset) {
    SetParent(parent);
    auto picture = sceneObject()->AddComponent<ZNSprite>();
    SetSprite(picture);
    picture->SetPosition(static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y));
    if (!asset.empty()) SetTextureFromMaterialPath(asset);
    // A -1 on either side drops both: a rect 40 wide and -1 high writes no size at all.
    if (rect.width != -1.0f && rect.height != -1.0f)
        SetSizeNoRebuild(Vector2(rect.width, rect.height));
    picture->ResetSize();
}

void KXGUIImage::Awake() {
    if (platform::SceneObject* object = sceneObject()) _sprite = object->GetComponent<ZNSprite>();
    KXGUIElement::Awake();
}

ZNSprite* KXGUIImage::sprite() {
    // The weak pointer does not keep the sprite alive; once the sprite is gone the lock fails and
    // the object is searched again. A miss is not remembered, so a sprite added later is still
    // found. The raw pointer returned is good only while the component lives.
    if (auto cached = _sprite.lock()) return cached.get();
    platform::SceneObject* object = sceneObject();
    if (!object) return nullptr;
    auto found = object->GetComponent<ZNSprite>();
    _sprite = found;
    return found.get();
}

Vector2 KXGUIImage::Size() {
    ZNSprite* picture = sprite();
    return picture ? picture->size : Vector2();
}

void KXGUIImage::SetSize(Vector2 newSize) {
    if (ZNSprite* picture = sprite()) picture->SetSize(newSize);
}

void KXGUIImage::SetSizeNoRebuild(Vector2 newSize) {
    // Writes the field alone, so the mesh keeps its former dimensions until something rebuilds it.
    if (ZNSprite* picture = sprite()) picture->size = newSize;
}

// Rounding up keeps a partly covered pixel inside: 40.2 gives 41.
int KXGUIImage::Width() { return static_cast<int>(std::ceil(Size().x)); }

int KXGUIImage::Height() { return static_cast<int>(std::ceil(Size().y)); }

Vector2 KXGUIImage::ScaleToMaxSize(float pixels) {
    ZNSprite* picture = sprite();
    if (!picture) return Vector2();
    platform::Renderer* renderer = picture->SpriteRenderer();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    auto texture = material ? material->mainTexture() : nullptr;
    if (!texture) return Vector2();
    return FitAndSet(
        Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        pixels);
}

void KXGUIImage::SetAlpha(float a) {
    if (ZNSprite* picture = sprite()) picture->SetAlpha(a);
}

void KXGUIImage::SetColor(platform::Color color) {
    if (ZNSprite* picture = sprite()) picture->SetColor(color);
}

platform::Rect KXGUIImage::GetWorldRect() {
    ZNSprite* picture = sprite();
    if (!picture) return platform::Rect();
    const platform::Bounds bounds = picture->GetBounds();
    return platform::Rect(bounds.min().x, bounds.min().y, bounds.size().x, bounds.size().y);
}

platform::Renderer* KXGUIImage::ObjectRenderer() {
    ZNSprite* picture = sprite();
    return picture ? picture->SpriteRenderer() : nullptr;
}

void KXGUIImage::SetTextureFromTexturePath(const std::string& path) {
    // Just the start of the path is compared, ignoring case, so "Textures/a" passes. A path that
    // fails the test is logged and still loaded.
    if (Lower(path).rfind("textures/", 0) != 0)
        MVUtils::DebugLog(Value("Are you sure this is a texture? '" + path + "'"));
    auto texture = platform::Resources::Load<platform::Texture>(path);
    if (platform::Renderer* renderer = ObjectRenderer()) {
        if (auto material = renderer->material()) material->SetMainTexture(texture);
    }
    // This has to follow the swap, so that the size is read from the new texture.
    if (ZNSprite* picture = sprite()) picture->RefreshTextureSize();
}

void KXGUIImage::SetMaterial(const std::shared_ptr<platform::Material>& mat) {
    if (platform::Renderer* renderer = ObjectRenderer()) renderer->SetMaterial(mat);
    if (ZNSprite* picture = sprite()) picture->RefreshTextureSize();
}

void KXGUIImage::SetTextureFromMaterialPath(const std::string& path) {
    // Goes through the virtual SetMaterial, so a subclass overriding that also receives materials
    // named by path.
    SetMaterial(platform::Resources::Load<platform::Material>(path));
}

void KXGUIImage::SetTexture(const std::shared_ptr<platform::Texture>& t) {
    platform::Renderer* renderer = ObjectRenderer();
    // Unlike the path version, this changes the material's texture without refreshing the sprite's
    // texture size.
    if (auto material = renderer ? renderer->material() : nullptr) material->SetMainTexture(t);
}

Vector2 KXGUIImage::ScaleFrameToMaxSize(float pixels) {
    // The fallback call is qualified to bypass virtual dispatch: an override of ScaleToMaxSize
    // that calls this method would otherwise be re-entered without end.
    auto* picture = dynamic_cast<ZNAtlasSprite*>(sprite());
    if (!picture || !picture->sprite || picture->sprite->name.empty())
        return KXGUIImage::ScaleToMaxSize(pixels);
    const platform::Rect& frameRect = picture->sprite->coords;
    return FitAndSet(Vector2(frameRect.width, frameRect.height), pixels);
}

Vector2 KXGUIImage::FitAndSet(Vector2 size, float pixels) {
    const float larger = std::max(size.x, size.y);
    // One factor for both sides keeps the proportions: 200 by 100 with a limit of 50 is multiplied
    // by 0.25 and becomes 50 by 25. A 30 by 20 picture is left alone, as sizes are never enlarged.
    // With a limit of 0 or more, a zero size skips the division.
    if (larger > pixels) size = size * (pixels / larger);
    SetSize(size);
    return size;
}

}  // namespace town
