// A 9-slice frame over the whole texture of its material: corners keep their size while the
// edges and the centre stretch. Its static builders serve the frame atlas sprite too.
#pragma once

#include <cstdint>

#include "gui/toolkit/atlas/ZNSprite.h"

namespace town {

class ZNFrameSprite : public ZNSprite {
  public:
    // The four borders in texture pixels.
    struct Padding {
        int32_t left = 0;
        int32_t right = 0;
        int32_t top = 0;
        int32_t bottom = 0;
    };

    static constexpr int32_t kVertexCount = 16;

    ZNFrameSprite();

    Padding padding;

    void SetSize(platform::Vector2 newSize) override;
    // Refills and flags the colours even when the alpha is unchanged.
    void SetAlpha(float alpha) override;
    void AssembleMesh() override;
    void OnEnable() override;

    // Four rows of four from the top-left, row by row: columns 0, left, w - right, w and rows
    // 0, -top, bottom - h, -h, all times the scale.
    static VertArray BuildVerts(platform::Vector2 size, const Padding& padding,
                                platform::Vector2 scale);
    // The same cut of a rectangle (y down from the top) of a texture of the given size.
    static UVArray BuildUVs(const platform::Rect& rect, const Padding& padding,
                            platform::Vector2 textureSize);
    // Two triangles for each of the nine cells, in row order.
    static IndexArray BuildTris();

    // What both frame sprites do for SetSize and SetAlpha.
    static void FrameSize(ZNSprite& sprite, const Padding& padding, platform::Vector2 newSize);
    static void FrameAlpha(ZNSprite& sprite, float alpha);
};

}  // namespace town
