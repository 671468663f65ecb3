// A 9-slice frame cut from an atlas frame.
#pragma once

#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNFrameSprite.h"

namespace town {

class ZNFrameAtlasSprite : public ZNAtlasSprite {
  public:
    ZNFrameAtlasSprite();

    ZNFrameSprite::Padding padding;

    void SetSize(platform::Vector2 newSize) override;
    void SetAlpha(float alpha) override;
    // Without a frame name the 9-slice covers the whole texture, so the mesh keeps its 16
    // vertices; otherwise as every atlas sprite.
    void AssembleMesh() override;
    using ZNAtlasSprite::LoadSprite;
    // A record of new 9-slice arrays (the colours are the sprite's own, refilled).
    std::shared_ptr<Quen::SpriteCoordinates> LoadSprite(const std::string& name,
                                                        const platform::Rect& frame) override;
    void OnEnable() override;
};

}  // namespace town
