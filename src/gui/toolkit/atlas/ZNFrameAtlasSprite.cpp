// Frame atlas sprites: the 9-slice record of an atlas frame.
#include "gui/toolkit/atlas/ZNFrameAtlasSprite.h"

namespace town {

// Gives an atlas frame the 16-vertex 9-slice layout by passing its own size, padding and scale to
// the static builders of ZNFrameSprite, packing the arrays into a record that AssembleMesh pushes
// into the mesh.
ZNFrameAtlasSprite::ZNFrameAtlasSprite() {
    colors = NewArray<platform::Color>(ZNFrameSprite::kVertexCount);
    verts = ZNFrameSprite::BuildVerts(size, padding, scale);
}

void ZNFrameAtlasSprite::SetSize(platform::Vector2 newSize) {
    ZNFrameSprite::FrameSize(*this, padding, newSize);
}

void ZNFrameAtlasSprite::SetAlpha(float alpha) { ZNFrameSprite::FrameAlpha(*this, alpha); }

void ZNFrameAtlasSprite::OnEnable() {
    lockAspect = false;
    ZNAtlasSprite::OnEnable();
}

std::shared_ptr<Quen::SpriteCoordinates> ZNFrameAtlasSprite::LoadSprite(
    const std::string& name, const platform::Rect& frame) {
    auto record = std::make_shared<Quen::SpriteCoordinates>(name);
    record->coords = frame;
    record->verts = ZNFrameSprite::BuildVerts(size, padding, scale);
    record->normals = BuildNormals(ZNFrameSprite::kVertexCount);
    record->tris = ZNFrameSprite::BuildTris();
    // The sprite's colour array is refilled in place and shared with the record, so a later
    // SetAlpha changes the record's colours too.
    BuildColors(color, *colors);
    record->color = colors;
    record->uvs = ZNFrameSprite::BuildUVs(frame, padding, textureSize);
    return record;
}

void ZNFrameAtlasSprite::AssembleMesh() {
    if (sprite && sprite->name.empty()) {
        // Built anew for each push, because pushing turns the record's vertices from pixels into
        // world units in place; a second push of the same arrays would shrink them again.
        sprite = LoadEmptySprite();
        MeshUpdate whole(*sprite);
        UpdateMesh(whole);
        return;
    }
    ZNAtlasSprite::AssembleMesh();
}

}  // namespace town
