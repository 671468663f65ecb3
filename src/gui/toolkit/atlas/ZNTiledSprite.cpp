// Tiled sprites: one quad per tile, the last row and column cut to the size.
#include "gui/toolkit/atlas/ZNTiledSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace town {

using platform::Vector2;
using platform::Vector3;

namespace {

// The tile edges along one axis of the given length: n + 1 positions, the last cut to it.
std::vector<float> Edges(float length, float tile) {
    std::vector<float> edges{0.0f};
    // A single edge means no tiles. The list is never empty, so the size() - 1 in AssembleMesh
    // cannot wrap around.
    if (length <= 0.0f) return edges;
    // Without a usable tile size one tile covers the whole length.
    if (tile <= 0.0f) tile = length;
    // The small subtraction keeps rounding from adding a sliver: 30 / 10 stays 3 even if it comes
    // out as 3.00001. For 25 / 10 the count is 3, with edges 0, 10, 20 and 25.
    auto count = static_cast<size_t>(std::ceil(length / tile - 1e-4f));
    for (size_t i = 1; i <= count; ++i) {
        edges.push_back(std::min(length, static_cast<float>(i) * tile));
    }
    return edges;
}

}  // namespace

void ZNTiledSprite::OnEnable() {
    // A tile size of (0, 0) counts as not set and is filled in before the base class is enabled; a
    // configured size is kept.
    if (tileSize == Vector2(0.0f, 0.0f)) tileSize = GetMainTextureSize(true);
    ZNSprite::OnEnable();
}

void ZNTiledSprite::AssembleMesh() {
    update.Reset();
    const float tileW = tileSize.x * tileScale.x;
    const float tileH = tileSize.y * tileScale.y;
    // Tiles are counted in unscaled units and scale is applied to the corners later, so scaling
    // stretches the tiles without changing their number.
    const std::vector<float> xs = Edges(size.x, tileW);
    const std::vector<float> ys = Edges(size.y, tileH);
    const size_t quads = (xs.size() - 1) * (ys.size() - 1);

    verts = NewArray<Vector3>(4 * quads);
    uvs = NewArray<Vector2>(4 * quads);
    tris = std::make_shared<std::vector<int32_t>>();
    tris->reserve(6 * quads);
    // The whole texture, as a tile shows it when tileOffset is (1, 1).
    std::vector<Vector2> whole(4);
    ZNSprite::BuildUVs(platform::Rect(0.0f, 0.0f, textureSize.x, textureSize.y), textureSize,
                       whole);
    const float u0 = whole[0].x;
    const float v0 = whole[0].y;
    // tileOffset sets how much of the texture a full tile spans: an x of 0.5 shows half its width.
    const float du = (whole[1].x - u0) * tileOffset.x;
    const float dv = (whole[2].y - v0) * tileOffset.y;

    size_t q = 0;
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        const float fy = tileH > 0.0f ? (ys[row + 1] - ys[row]) / tileH : 1.0f;
        for (size_t column = 0; column + 1 < xs.size(); ++column, ++q) {
            // A cut tile shows the matching part of the texture instead of squeezing it: the last
            // column from 20 to 25 with width 10 has fx 0.5.
            const float fx = tileW > 0.0f ? (xs[column + 1] - xs[column]) / tileW : 1.0f;
            const float left = xs[column] * scale.x;
            const float right = xs[column + 1] * scale.x;
            const float top = -ys[row] * scale.y;
            const float bottom = -ys[row + 1] * scale.y;
            const size_t at = 4 * q;
            (*verts)[at] = Vector3(left, top, 0.0f);
            (*verts)[at + 1] = Vector3(right, top, 0.0f);
            (*verts)[at + 2] = Vector3(left, bottom, 0.0f);
            (*verts)[at + 3] = Vector3(right, bottom, 0.0f);
            (*uvs)[at] = Vector2(u0, v0);
            (*uvs)[at + 1] = Vector2(u0 + du * fx, v0);
            (*uvs)[at + 2] = Vector2(u0, v0 + dv * fy);
            (*uvs)[at + 3] = Vector2(u0 + du * fx, v0 + dv * fy);
            const auto base = static_cast<int32_t>(at);
            // Corners run top left, top right, bottom left, bottom right, so both triangles wind
            // the same way.
            tris->insert(tris->end(), {base + 1, base + 3, base + 2, base + 1, base + 2, base});
        }
    }
    update.SetVerts(verts);
    update.SetTris(tris);
    update.SetUVs(uvs);
    normals = BuildNormals(static_cast<int32_t>(4 * quads));
    update.SetNormals(normals);
    // Built anew with the mesh because there must be one colour for each vertex and the tile count
    // may have changed.
    colors = NewArray<platform::Color>(4 * quads, color);
    update.SetColors(colors);
    // A mesh of more tiles still has triangles the fewer new vertices could not take.
    if (platform::Mesh* mesh = CurrentMesh();
        mesh != nullptr && mesh->vertexCount() > 4 * static_cast<int32_t>(quads)) {
        mesh->Clear();
    }
    UpdateMesh(update);
}

}  // namespace town
