/*
 * Shows a picture by name on a GUI image, preferring an atlas frame and falling back to a loose
 * texture. Initialize creates the atlas sprite and registers it, and the setters then reach it
 * through atlasSprite(). SetTextureFromAtlas and SetTextureFromSearch ask the view's library
 * first; they differ in their fallback, which is a portrait for the former and a texture or
 * material path for the latter. When a loose texture is shown, the sprite's coordinates are
 * replaced by empty ones, so that no earlier frame cuts into it.
 */
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/NotImplementedException.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIAtlasTexturing.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Texture.h"

namespace town {

using platform::Vector2;

namespace {

// A frame of at most this many square pixels keeps its own size with keepSmallSize.
constexpr float kSmallFrameArea = 2500.0f;

}  // namespace

std::shared_ptr<KXGUIAtlasImage> KXGUIAtlasImage::Create(KXGUIElement* parent, platform::Rect size,
                                                         const std::string& asset) {
    auto object = platform::SceneObject::Create("KXGUIAtlasImage_" +
                                                std::to_string(KXGUIElement::InstanceID()));
    auto image = object->AddComponent<KXGUIAtlasImage>();
    image->Initialize(parent, size, asset);
    return image;
}

void KXGUIAtlasImage::Initialize(KXGUIElement* parent, const platform::Rect& rect,
                                 const std::string& asset) {
    SetParent(parent);
    auto picture = sceneObject()->AddComponent<ZNAtlasSprite>();
    // Registered before any texture is set, because the setters below find the picture through
    // sprite() and do nothing without an atlas sprite there.
    SetSprite(picture);
    picture->SetPosition(static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y));
    // A missing library, or an index outside its atlases, counts as not single-texture, so the
    // asset then goes through SetTextureFromAtlas.
    if (KXGUIAtlasTexturing::UsesSingleTextures(KXGUIAtlasTexturing::LibraryOf(*this),
                                                picture->atlasIndex))
        SetTextureFromLibrary(asset, nullptr);
    else
        SetTextureFromAtlas(asset);
    // A -1 on either side skips the sizing as a whole: 100 by -1 does not set the width alone.
    if (rect.width != -1.0f && rect.height != -1.0f)
        SetSizeNoRebuild(Vector2(rect.width, rect.height));
    picture->ResetSize();
}

void KXGUIAtlasImage::SetTextureFromAtlas(const std::string& name) {
    SetTextureFromAtlas(name, false, false, false, false, false, 0.0f);
}

void KXGUIAtlasImage::SetTextureFromAtlas(const std::string& name, bool resize,
                                          bool resizeToTrimmed, bool resizeToFit,
                                          bool keepSmallSize, bool explanationDialog,
                                          float scalePixel) {
    ZNAtlasSprite* picture = atlasSprite();
    if (!picture) return;
    if (picture->sprite && picture->sprite->name == name) return;
    ZNTextureLibrary* library = KXGUIAtlasTexturing::LibraryOf(*this);
    ZNTextureLibrary::FoundMaterial found;
    if (library) found = library->FindSpriteMaterial(name);

    if (found.index >= 0 && found.coords) {
        picture->sprite = std::make_shared<Quen::SpriteCoordinates>(found.name);
        picture->sprite->coords = found.coords->frame;
        const float area = found.coords->frame.width * found.coords->frame.height;
        if (resize) {
            // The limit is inclusive: a 50 by 50 frame has area 2500 and is not fitted with
            // keepSmallSize, while 50 by 51 gives 2550 and is. Without the fit, FrameSize ignores
            // scalePixel as well. resizeToTrimmed is checked first there, so it overrides this
            // choice.
            const bool fit = resizeToFit && !(area <= kSmallFrameArea && keepSmallSize);
            SetSizeNoRebuild(KXGUIAtlasTexturing::FrameSize(*found.coords, Size(), resizeToTrimmed,
                                                            fit, scalePixel));
        }
        picture->atlasIndex = found.index;
        // explanationDialog forces the found material even for an atlas that uses single textures;
        // otherwise such an atlas takes the stand-alone path below.
        if (!KXGUIAtlasTexturing::UsesSingleTextures(library, found.index) || explanationDialog) {
            picture->SetMaterial(found.material);
            picture->Load();
            return;
        }
        SetTextureFromLibrary(found.name, nullptr);
        picture->SetNonAtlasName(found.name);
        return;
    }

    // Reached for any name without a usable frame, whatever atlas the sprite had before; the atlas
    // button tries a portrait only for a single-texture atlas.
    picture->sprite = std::make_shared<Quen::SpriteCoordinates>(name);
    // Passing false searches the general portraits before the object portraits, the reverse of the
    // button's order.
    auto texture = KXGUIAtlasTexturing::LoadPortrait(ZNTextureLibrary::ActualName(name), false);
    if (resize && texture) {
        const Vector2 own(static_cast<float>(texture->width()),
                          static_cast<float>(texture->height()));
        if (resizeToTrimmed) {
            // the size stays
        } else if (resizeToFit && !keepSmallSize) {
            // Here keepSmallSize turns fitting off for a portrait of any area, since the
            // small-frame limit is not tested on this path.
            SetSizeNoRebuild(KXGUIAtlasTexturing::FitInto(Size(), own));
        } else {
            SetSizeNoRebuild(own);
        }
    }
    // A null texture is passed on deliberately: the shared step then tries the library by name,
    // and makes the tint transparent if that fails too.
    SetTextureFromLibrary(name, texture);
    picture->SetNonAtlasName(name);
}

void KXGUIAtlasImage::SetTextureFromLibrary(const std::string& name,
                                            std::shared_ptr<platform::Texture> texture) {
    if (ZNAtlasSprite* picture = atlasSprite())
        KXGUIAtlasTexturing::SetTextureFromLibrary(*this, *picture, name, std::move(texture));
}

void KXGUIAtlasImage::SetTextureFromSearch(const std::string& path) {
    ZNAtlasSprite* picture = atlasSprite();
    if (!picture) return;
    ZNTextureLibrary* library = KXGUIAtlasTexturing::LibraryOf(*this);
    ZNTextureLibrary::FoundMaterial found;
    if (library)
        found = library->FindSpriteMaterial(std::filesystem::path(path).filename().string());
    // The index alone decides here, because ShowFound copes with a hit that has no coordinates.
    if (found.index >= 0) {
        KXGUIAtlasTexturing::ShowFound(*this, *picture, found);
        return;
    }
    std::string lower = path;
    // Only this copy is lowered for the prefix test; the path is passed on with its own case. The
    // unsigned char parameter matters because tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A match at position 0 only: "Textures/cow" counts as a texture path, "Art/Textures/cow" as a
    // material path.
    if (lower.rfind("texture", 0) == 0)
        SetTextureFromTexturePath(path);
    else
        SetTextureFromMaterialPath(path);
}

void KXGUIAtlasImage::SetTextureFromMaterialPath(const std::string& path) {
    KXGUIImage::SetTextureFromMaterialPath(path);
    // The sprite may still hold the coordinates of an earlier atlas frame, so they are cleared
    // once the base class has handled the path.
    ShowWholeTexture();
}

void KXGUIAtlasImage::SetTextureFromTexturePath(const std::string& path) {
    KXGUIImage::SetTextureFromTexturePath(path);
    ShowWholeTexture();
}

void KXGUIAtlasImage::ShowWholeTexture() {
    if (ZNAtlasSprite* picture = atlasSprite()) {
        picture->sprite = std::make_shared<Quen::SpriteCoordinates>();
        picture->Load();
    }
}

ZNAtlasSprite* KXGUIAtlasImage::atlasSprite() { return dynamic_cast<ZNAtlasSprite*>(sprite()); }

platform::Vector2 KXGUIAtlasImage::ResetSize() {
    ZNAtlasSprite* picture = atlasSprite();
    return picture ? picture->ResetSize() : platform::Vector2();
}

platform::Vector2 KXGUIAtlasImage::ScaleToMaxSize(float pixels) {
    return ScaleFrameToMaxSize(pixels);
}

// Being an override, this also throws when called through a KXGUIImage reference; a texture
// already in hand goes through SetTextureFromLibrary instead.
void KXGUIAtlasImage::SetTexture(const std::shared_ptr<platform::Texture>& /*t*/) {
    throw NotImplementedException("KXGUIAtlasImage.SetTexture is not supported");
}

}  // namespace town
