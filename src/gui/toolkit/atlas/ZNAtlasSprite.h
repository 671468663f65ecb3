// A sprite showing one named frame of an atlas of its view's texture library.
#pragma once

#include <cstdint>
#include <string>

#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNSprite.h"

namespace town {

class ZNTextureLibrary;

namespace Quen {
class TextureAtlas;
}

class ZNAtlasSprite : public ZNSprite {
  public:
    // The frame record, none when missing; its arrays are the sprite's own.
    std::shared_ptr<Quen::SpriteCoordinates> sprite = std::make_shared<Quen::SpriteCoordinates>();
    // A texture shown from outside the atlases, released when the sprite becomes inactive.
    std::string nonAtlasName;
    // The atlas's index in the view's library.
    int32_t atlasIndex = 0;

    // Atlas atlasIndex of the view's library; none without a view, a library or such an atlas.
    Quen::TextureAtlas* GetAtlas();
    void SetNonAtlasName(std::string name) { nonAtlasName = std::move(name); }

    platform::Vector2 ResetSize() override;
    void AssembleMesh() override;
    // The declared size of the atlas: frame rectangles are in its pixels.
    platform::Vector2 GetMainTextureSize(bool fromShared) override;

    // Takes the record's frame by name and queues Load.
    virtual void SetUVs(const Quen::SpriteCoordinates& coords);
    // Rebuilds the record from the current settings.
    virtual void LoadSprite();
    // The whole texture under no name.
    virtual std::shared_ptr<Quen::SpriteCoordinates> LoadEmptySprite();
    // A new record of the frame, built for the current size, scale, colour and texture size.
    virtual std::shared_ptr<Quen::SpriteCoordinates> LoadSprite(const std::string& name,
                                                                const platform::Rect& frame);
    // Without a view logs "No GUIView in scene" and gives a record of the name only.
    virtual std::shared_ptr<Quen::SpriteCoordinates> LoadSpriteFromAtlas(const std::string& name,
                                                                         int32_t index);
    // The trimmed name's frame; a missing atlas ("Texture Atlas is null") or frame ("Texture
    // Atlas '<atlas>' does not contain '<name>'") gives the whole texture under the name.
    virtual std::shared_ptr<Quen::SpriteCoordinates> LoadSpriteFromAtlas(const std::string& name,
                                                                         int32_t index,
                                                                         ZNTextureLibrary* library);

    void OnEnable() override;
    void OnDisable() override;

    // The atlas of an index of a library; none (logged "Texture Atlas is null") when there is
    // no library or the index is outside its list.
    static Quen::TextureAtlas* AtlasAt(ZNTextureLibrary* library, int32_t index);
};

}  // namespace town
