/*
 * Reads and writes an element's size through the sprite component on its own scene object. Nearly
 * all of it goes through sprite(), which holds the component weakly and looks it up again once the
 * cached reference has expired. With no sprite, size reads give (0, 0) and writes do nothing.
 */
#include "gui/toolkit/KXGUIImage.h"

#include <algorithm>
#include <cmath>

#include "gui/toolkit/ZNSprite.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Texture.h"

namespace town {

using platform::Vector2;

void KXGUIImage::Awake() {
    if (platform::SceneObject* object = sceneObject()) _sprite = object->GetComponent<ZNSprite>();
    KXGUIElement::Awake();
}

// The raw pointer does not keep the sprite alive, so the methods here fetch it anew for each
// operation instead of storing it.
ZNSprite* KXGUIImage::sprite() {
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
    if (ZNSprite* picture = sprite()) picture->size = newSize;
}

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

// Only shrinks: 200 x 100 with a limit of 50 is scaled by 0.25 to 50 x 25, while 40 x 20 keeps its
// size but is still written to the sprite.
Vector2 KXGUIImage::FitAndSet(Vector2 size, float pixels) {
    const float larger = std::max(size.x, size.y);
    if (larger > pixels) size = size * (pixels / larger);
    SetSize(size);
    return size;
}

}  // namespace town
