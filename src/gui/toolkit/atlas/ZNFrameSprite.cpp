// 9-slice frames: the 16-vertex grid, its uvs and its 54 indices.
#include "gui/toolkit/atlas/ZNFrameSprite.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

// Cuts a rectangle into a grid of four by four vertices whose outer cells keep the border widths.
// Positions, uvs and indices rely on the same row-by-row numbering, so the builders must change
// together. AssembleMesh pushes all five arrays at once, while FrameSize and FrameAlpha flag one
// array in the update record and queue the push.
ZNFrameSprite::ZNFrameSprite() { colors = NewArray<platform::Color>(kVertexCount); }

VertArray ZNFrameSprite::BuildVerts(Vector2 size, const Padding& padding, Vector2 scale) {
    // The scale multiplies the borders as well. Size 100 by 60 with borders of 10 and scale 1
    // gives columns 0, 10, 90, 100 and rows 0, -10, -50, -60.
    const float xs[4] = {0.0f, static_cast<float>(padding.left) * scale.x,
                         (size.x - static_cast<float>(padding.right)) * scale.x, size.x * scale.x};
    const float ys[4] = {0.0f, -static_cast<float>(padding.top) * scale.y,
                         (static_cast<float>(padding.bottom) - size.y) * scale.y,
                         -size.y * scale.y};
    VertArray verts = NewArray<Vector3>(kVertexCount);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            (*verts)[static_cast<size_t>(4 * row + column)] = Vector3(xs[column], ys[row], 0.0f);
        }
    }
    return verts;
}

UVArray ZNFrameSprite::BuildUVs(const platform::Rect& rect, const Padding& padding,
                                Vector2 textureSize) {
    const float w = textureSize.x;
    const float h = textureSize.y;
    const float us[4] = {rect.x / w, (rect.x + static_cast<float>(padding.left)) / w,
                         (rect.x + rect.width - static_cast<float>(padding.right)) / w,
                         (rect.x + rect.width) / w};
    // The rectangle counts y downwards but v grows upwards, hence the 1 minus. With y 16, height
    // 32, borders of 8 and a texture 128 high, the rows get 0.875, 0.8125, 0.6875 and 0.625.
    const float vs[4] = {1.0f - rect.y / h, 1.0f - (rect.y + static_cast<float>(padding.top)) / h,
                         1.0f - (rect.y + rect.height - static_cast<float>(padding.bottom)) / h,
                         1.0f - (rect.y + rect.height) / h};
    UVArray uvs = NewArray<Vector2>(kVertexCount);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            (*uvs)[static_cast<size_t>(4 * row + column)] = Vector2(us[column], vs[row]);
        }
    }
    return uvs;
}

IndexArray ZNFrameSprite::BuildTris() {
    IndexArray tris = std::make_shared<std::vector<int32_t>>();
    tris->reserve(54);
    // Each number is a cell's top-left vertex. 3 and 7 are left out because they end a row, and a
    // cell there would join it to the next one. Cell 0 gives 1, 4, 0 and 5, 4, 1, both clockwise.
    for (int32_t i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        tris->insert(tris->end(), {i + 1, i + 4, i, i + 5, i + 4, i + 1});
    }
    return tris;
}

void ZNFrameSprite::FrameSize(ZNSprite& sprite, const Padding& padding, Vector2 newSize) {
    sprite.size = newSize;
    // A new array in pixels each time, so vertices already converted by an earlier push are not
    // converted twice.
    sprite.update.SetVerts(BuildVerts(newSize, padding, sprite.scale));
    sprite.QueueUpdateMesh();
}

void ZNFrameSprite::FrameAlpha(ZNSprite& sprite, float alpha) {
    sprite.color.a = alpha;
    ZNSprite::BuildColors(sprite.color, *sprite.colors);
    sprite.update.SetColors(sprite.colors);
    sprite.QueueUpdateMesh();
}

void ZNFrameSprite::SetSize(Vector2 newSize) { FrameSize(*this, padding, newSize); }

void ZNFrameSprite::SetAlpha(float alpha) { FrameAlpha(*this, alpha); }

void ZNFrameSprite::OnEnable() {
    lockAspect = false;
    ZNSprite::OnEnable();
}

void ZNFrameSprite::AssembleMesh() {
    update.Reset();
    BuildColors(color, *colors);
    update.SetVerts(BuildVerts(size, padding, scale));
    update.SetNormals(BuildNormals(kVertexCount));
    update.SetTris(BuildTris());
    update.SetColors(colors);
    update.SetUVs(
        BuildUVs(platform::Rect(0.0f, 0.0f, textureSize.x, textureSize.y), padding, textureSize));
    UpdateMesh(update);
}

}  // namespace town
