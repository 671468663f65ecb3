/*
 * Puts an atlas frame or a loose texture on a sprite and works out the size that goes with it. The
 * functions keep no state of their own: the size functions only return a value for the caller to
 * apply, and the others work on the sprite and its renderer. ShowFound uses the shared atlas
 * material, or hands over to SetTextureFromLibrary when the atlas draws from single textures. The
 * owner element serves only to reach its view's library.
 */
#include "gui/toolkit/widgets/KXGUIAtlasTexturing.h"

#include <algorithm>

#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Texture.h"
#include "platform/engine/resources/Resources.h"

namespace town {

using platform::Vector2;

namespace {

constexpr const char* kTintColor = "_TintColor";
// Base names are appended directly to these two paths, so each must keep its closing slash.
constexpr const char* kPortraits = "Textures/Atlases/Portraits/";
constexpr const char* kObjectPortraits = "Textures/Atlases/Obj_Portraits/";

}  // namespace

Vector2 KXGUIAtlasTexturing::FrameSize(const Quen::AtlasCoords& coords, Vector2 current,
                                       bool toTrimmed, bool toFit, float scalePixel) {
    const Vector2 own(coords.spriteSize.width, coords.spriteSize.height);
    const Vector2 source = coords.spriteSourceSize;
    // A frame without a size gives no factor; its own (empty) size stands, never NaN.
    if (toTrimmed) {
        if (source.x <= 0.0f || source.y <= 0.0f) return current;
        // Each side is scaled by its own share: a current 100 by 100 with a 40 by 80 frame cut
        // from a 50 by 100 source gives 80 by 80. The result builds on the current size, so
        // applying it again would shrink it further.
        return Vector2(current.x * own.x / source.x, current.y * own.y / source.y);
    }
    if (!toFit || own.x <= 0.0f || own.y <= 0.0f) return own;
    // The smaller ratio keeps both sides inside the current size, and it enlarges small frames
    // too. A 50 by 100 frame in 200 by 200 has ratios 4 and 2, so it becomes 100 by 200; with
    // scalePixel 80, k is 80 / 200 = 0.4 and the result is 40 by 80.
    const float s = std::min(current.x / own.x, current.y / own.y);
    float k = 1.0f;
    if (scalePixel >= 1.0f) {
        // The larger fitted side becomes scalePixel, both when it is smaller and when larger.
        const float m = std::max(s * own.x, s * own.y);
        // A current size with an empty side makes m zero; k then stays 1 and no division by zero
        // happens.
        if (m > 0.0f) k = scalePixel / m;
    }
    return own * (k * s);
}

Vector2 KXGUIAtlasTexturing::FitInto(Vector2 current, Vector2 texture) {
    if (texture.x <= 0.0f || texture.y <= 0.0f) return texture;
    // A 200 by 50 texture in 100 by 100 has ratios 0.5 and 2, so it becomes 100 by 25 with its
    // proportions kept.
    return texture * std::min(current.x / texture.x, current.y / texture.y);
}

std::shared_ptr<platform::Texture> KXGUIAtlasTexturing::LoadPortrait(const std::string& base,
                                                                     bool objectPortraitsFirst) {
    const char* first = objectPortraitsFirst ? kObjectPortraits : kPortraits;
    const char* second = objectPortraitsFirst ? kPortraits : kObjectPortraits;
    auto texture = platform::Resources::Load<platform::Texture>(first + base);
    // The second folder is tried only when the first has nothing, so a name present in both is
    // decided by the order alone.
    if (!texture) texture = platform::Resources::Load<platform::Texture>(second + base);
    return texture;
}

bool KXGUIAtlasTexturing::UsesSingleTextures(ZNTextureLibrary* library, int32_t index) {
    if (!library || index < 0 || static_cast<size_t>(index) >= library->textureAtlases.size())
        return false;
    const auto& atlas = library->textureAtlases[static_cast<size_t>(index)];
    // An atlas slot may itself be null, which also counts as not single-texture.
    return atlas && atlas->useSingleTexture;
}

ZNTextureLibrary* KXGUIAtlasTexturing::LibraryOf(KXGUIElement& owner) {
    GUIView* view = owner.View();
    return view ? view->Library() : nullptr;
}

void KXGUIAtlasTexturing::SetTextureFromLibrary(KXGUIElement& owner, ZNAtlasSprite& sprite,
                                                const std::string& name,
                                                std::shared_ptr<platform::Texture> texture) {
    ZNTextureLibrary* library = LibraryOf(owner);
    if (!texture && library) texture = library->LoadTexture(name);
    platform::Renderer* renderer = sprite.SpriteRenderer();
    if (renderer && library && library->materialPrototype) {
        // The copy keeps this sprite's texture and tint from changing the prototype, which later
        // calls copy again.
        auto material = std::make_shared<platform::Material>(*library->materialPrototype);
        renderer->SetMaterial(material);
        platform::Color tint = material->GetColor(kTintColor);
        if (texture) material->SetMainTexture(texture);
        // Only the alpha is replaced: 0 hides a sprite without a texture, and 1 brings it back,
        // while the prototype's red, green and blue stay.
        tint.a = texture ? 1.0f : 0.0f;
        material->SetColor(kTintColor, tint);
    }
    // Done even when no material could be set, so the old frame's coordinates never outlive this
    // call.
    sprite.sprite = std::make_shared<Quen::SpriteCoordinates>();
    sprite.Load();
}

void KXGUIAtlasTexturing::ShowFound(KXGUIElement& owner, ZNAtlasSprite& sprite,
                                    const ZNTextureLibrary::FoundMaterial& found) {
    if (UsesSingleTextures(LibraryOf(owner), found.index)) {
        sprite.atlasIndex = found.index;
        SetTextureFromLibrary(owner, sprite, found.name, nullptr);
        sprite.SetNonAtlasName(found.name);
        return;
    }
    // The atlas material is shared, not copied, so a change made to it would show on every sprite
    // that uses it.
    if (platform::Renderer* renderer = sprite.SpriteRenderer())
        renderer->SetSharedMaterial(found.material);
    sprite.sprite = std::make_shared<Quen::SpriteCoordinates>(found.name);
    if (found.coords) sprite.sprite->coords = found.coords->frame;
    sprite.atlasIndex = found.index;
    sprite.Load();
}

}  // namespace town
