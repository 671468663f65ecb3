/*
 * Builds a tappable button in code and switches the atlas frame that its own sprite shows. Create
 * runs Initialize, which adds the touch rectangle and the tap button to one scene object, binds
 * them, and then attaches the first picture as a separate KXGUIAtlasImage parented to the button.
 * Attached pictures live in the images map, while the SetTexture methods act on the button's own
 * sprite and change nothing when atlasSprite() is null. The steps shared with the atlas image sit
 * in KXGUIAtlasTexturing, and the texture library is looked up through the button's view on each
 * call.
 */
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"

#include <filesystem>

#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIAtlasTexturing.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"

namespace town {

using platform::Vector2;

std::shared_ptr<KXGUIAtlasButton> KXGUIAtlasButton::Create(KXGUIElement* parent, float x, float y,
                                                           float w, float h,
                                                           const std::string& imageAsset) {
    auto object = platform::SceneObject::Create("KXAtlasButton_" +
                                                std::to_string(KXGUIElement::InstanceID()));
    auto button = object->AddComponent<KXGUIAtlasButton>();
    button->Initialize(parent, platform::Rect(x, y, w, h), imageAsset);
    return button;
}

void KXGUIAtlasButton::Initialize(KXGUIElement* parent, const platform::Rect& rect,
                                  const std::string& imageAsset) {
    SetParent(parent);
    platform::SceneObject* object = sceneObject();
    auto touch = object->AddComponent<ZN2DRectangle>();
    touch->size = Vector2(rect.width, rect.height);
    auto tap = object->AddComponent<TapButton>();
    // The casts drop the fraction toward zero, so x = 10.9 lands at 10 and -0.5 at 0; the touch
    // size above keeps its fractions.
    tap->SetPosition(static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y));
    // Bound here so enabled and Muted act on the body the button was built with.
    BindBodyAndButton(touch, tap);
    AttachImage(imageAsset);
}

std::shared_ptr<KXGUIAtlasImage> KXGUIAtlasButton::AttachImage(const std::string& asset) {
    // Width and height of -1 make the image's Initialize skip its sizing step, so no size is
    // forced on the picture here.
    auto image = KXGUIAtlasImage::Create(this, platform::Rect(0.0f, 0.0f, -1.0f, -1.0f), asset);
    if (platform::SceneObject* object = image->sceneObject())
        object->transform().SetLocalPosition(platform::Vector3());
    // One entry per asset name: attaching the same asset again makes the entry point at the newer
    // image.
    images[asset] = image;
    return image;
}

ZNAtlasSprite* KXGUIAtlasButton::atlasSprite() { return dynamic_cast<ZNAtlasSprite*>(sprite()); }

void KXGUIAtlasButton::SetTextureFromFound(const ZNTextureLibrary::FoundMaterial& found) {
    if (ZNAtlasSprite* picture = atlasSprite())
        KXGUIAtlasTexturing::ShowFound(*this, *picture, found);
}

void KXGUIAtlasButton::SetTexture(const std::string& name) {
    ZNTextureLibrary* library = KXGUIAtlasTexturing::LibraryOf(*this);
    if (!library) return;
    ZNTextureLibrary::FoundMaterial found = library->FindSpriteMaterial(name);
    // A negative index counts as not found and leaves the sprite as it was; there is no portrait
    // fallback on this path.
    if (found.index >= 0) SetTextureFromFound(found);
}

void KXGUIAtlasButton::SetTextureFromAtlas(const std::string& name) {
    SetTextureFromAtlas(name, false, false, false, 0.0f);
}

void KXGUIAtlasButton::SetTextureFromAtlas(const std::string& name, bool resize,
                                           bool resizeToTrimmed, bool resizeToFit,
                                           float scalePixel) {
    ZNAtlasSprite* picture = atlasSprite();
    if (!picture) return;
    // A matching name returns before the resize options are read, so repeating a name with resize
    // on does not change the size.
    if (picture->sprite && picture->sprite->name == name) return;
    ZNTextureLibrary* library = KXGUIAtlasTexturing::LibraryOf(*this);
    ZNTextureLibrary::FoundMaterial found;
    if (library) found = library->FindSpriteMaterial(name);

    // Both the index and the coordinates are needed; a hit without coordinates goes on to the
    // portrait path below.
    if (found.index >= 0 && found.coords) {
        picture->sprite = std::make_shared<Quen::SpriteCoordinates>(found.name);
        picture->sprite->coords = found.coords->frame;
        if (resize)
            SetSizeNoRebuild(KXGUIAtlasTexturing::FrameSize(*found.coords, Size(), resizeToTrimmed,
                                                            resizeToFit, scalePixel));
        // Remembered for later calls too: the fallback below uses this index to decide whether a
        // name in no atlas may show a portrait.
        picture->atlasIndex = found.index;
        if (KXGUIAtlasTexturing::UsesSingleTextures(library, found.index)) {
            // This call replaces the coordinates made above with empty ones, so the whole
            // stand-alone texture shows instead of a cut-out frame.
            SetTextureFromLibrary(found.name, nullptr);
            picture->SetNonAtlasName(found.name);
        } else {
            picture->SetMaterial(found.material);
            picture->Load();
        }
        picture->Load();
        return;
    }

    if (!KXGUIAtlasTexturing::UsesSingleTextures(library, picture->atlasIndex)) return;
    picture->sprite = std::make_shared<Quen::SpriteCoordinates>(name);
    // The stem drops folders and the last extension, so "Pets/cow.png" is looked up as "cow".
    auto texture =
        KXGUIAtlasTexturing::LoadPortrait(std::filesystem::path(name).stem().string(), true);
    // resizeToFit and scalePixel play no part for a portrait: it takes its own pixel size, or
    // keeps the current size with resizeToTrimmed.
    if (resize && texture && !resizeToTrimmed)
        SetSizeNoRebuild(
            Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
    // When no portrait was loaded the texture is null, and the library is then asked for the full
    // name, folders and extension included.
    SetTextureFromLibrary(name, texture);
    picture->SetNonAtlasName(name);
}

void KXGUIAtlasButton::SetTextureFromLibrary(const std::string& name,
                                             std::shared_ptr<platform::Texture> texture) {
    if (ZNAtlasSprite* picture = atlasSprite())
        KXGUIAtlasTexturing::SetTextureFromLibrary(*this, *picture, name, std::move(texture));
}

Vector2 KXGUIAtlasButton::ScaleToMaxSize(float pixels) { return ScaleFrameToMaxSize(pixels); }

}  // namespace town
