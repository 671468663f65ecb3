// Atlas sprites: finding the frame in the view's library and building its quad.
#include "gui/toolkit/atlas/ZNAtlasSprite.h"

#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

namespace town {

using platform::Vector2;

// The null and range tests come before the element is read, and a missing library, a bad index and
// an empty slot all log the same line. The pointer returned is not owning: it is good only while
// something, such as the library, still holds the atlas.
Quen::TextureAtlas* ZNAtlasSprite::AtlasAt(ZNTextureLibrary* library, int32_t index) {
    if (library == nullptr || index < 0 ||
        static_cast<size_t>(index) >= library->textureAtlases.size() ||
        !library->textureAtlases[static_cast<size_t>(index)]) {
        MVUtils::ErrorLog(Value("Texture Atlas is null"));
        return nullptr;
    }
    return library->textureAtlases[static_cast<size_t>(index)].get();
}

Quen::TextureAtlas* ZNAtlasSprite::GetAtlas() {
    GUIView* view = View();
    // A sprite without a view passes a null library, so that case too ends in AtlasAt's error line
    // and a null atlas.
    return AtlasAt(view != nullptr ? view->Library() : nullptr, atlasIndex);
}

void ZNAtlasSprite::OnEnable() {
    // A sprite showing a stand-alone texture keeps the material that carries it: an atlas of
    // such frames has no material, and another atlas's would show that atlas instead.
    Quen::TextureAtlas* atlas = GetAtlas();
    if (atlas && !atlas->useSingleTexture && nonAtlasName.empty()) {
        std::shared_ptr<platform::Material> material = atlas->GetAtlasMaterial();
        platform::Renderer* renderer = SpriteRenderer();
        // The material is set only when it differs from the renderer's, and before the base class
        // enables the sprite.
        if (renderer != nullptr && renderer->sharedMaterial() != material) SetMaterial(material);
    }
    ZNSprite::OnEnable();
}

void ZNAtlasSprite::OnDisable() {
    if (!nonAtlasName.empty()) {
        if (GUIView* view = View(); view != nullptr && view->Library() != nullptr) {
            // nonAtlasName is not cleared here, so OnEnable can still tell that the sprite shows a
            // stand-alone texture.
            view->Library()->UnLoadTexture(nonAtlasName);
        }
    }
    ZNSprite::OnDisable();
}

Vector2 ZNAtlasSprite::GetMainTextureSize(bool) {
    Quen::TextureAtlas* atlas = GetAtlas();
    // Without its atlas the sprite draws the empty record over the size it had.
    if (atlas == nullptr) return textureSize;
    // The size comes from the atlas description, not from the loaded texture.
    return Vector2(atlas->meta.size.width, atlas->meta.size.height);
}

Vector2 ZNAtlasSprite::ResetSize() {
    if (!sprite) return size;
    // Takes the frame's own pixel size as the sprite's size, dropping whatever was set before.
    // Only the vertices are rebuilt; uvs and colours do not depend on the size.
    size = Vector2(sprite->coords.width, sprite->coords.height);
    BuildVerts(size, scale, *verts);
    sprite->verts = verts;
    update.SetVerts(verts);
    UpdateMesh(update);
    return size;
}

void ZNAtlasSprite::SetUVs(const Quen::SpriteCoordinates& coords) {
    // Uses the given rectangle as it is, with no search in the atlas. The record is replaced at
    // once, while the base Load is queued.
    sprite = LoadSprite(coords.name, coords.coords);
    Queue(&ZNSprite::Load);
}

// Rebuilds the record from its own name and rectangle, so that it picks up the current size,
// scale, colour and texture size. nonAtlasName is cleared even when there is no record.
void ZNAtlasSprite::LoadSprite() {
    nonAtlasName.clear();
    if (!sprite) return;
    std::string name = sprite->name;
    platform::Rect rect = sprite->coords;
    sprite = LoadSprite(name, rect);
}

std::shared_ptr<Quen::SpriteCoordinates> ZNAtlasSprite::LoadEmptySprite() {
    // The empty name is the mark that AssembleMesh and the animated sprite's Load test for to show
    // the whole texture.
    return LoadSprite(std::string(), platform::Rect(0.0f, 0.0f, textureSize.x, textureSize.y));
}

std::shared_ptr<Quen::SpriteCoordinates> ZNAtlasSprite::LoadSprite(const std::string& name,
                                                                   const platform::Rect& frame) {
    auto record = std::make_shared<Quen::SpriteCoordinates>(name);
    record->coords = frame;
    // The arrays are rewritten in place and the record points at them, so building a new record
    // also changes what an older record of this sprite shows. Normals and triangles are passed on
    // as they stand.
    BuildVerts(size, scale, *verts);
    BuildColors(color, *colors);
    BuildUVs(frame, textureSize, *uvs);
    record->verts = verts;
    record->normals = normals;
    record->tris = tris;
    record->color = colors;
    record->uvs = uvs;
    return record;
}

std::shared_ptr<Quen::SpriteCoordinates> ZNAtlasSprite::LoadSpriteFromAtlas(const std::string& name,
                                                                            int32_t index) {
    GUIView* view = View();
    if (view == nullptr) {
        MVUtils::ErrorLog(Value("No GUIView in scene"));
        // This record carries just the name: no rectangle is set and no arrays are attached,
        // unlike the fallback for a frame that is not found.
        return std::make_shared<Quen::SpriteCoordinates>(name);
    }
    return LoadSpriteFromAtlas(name, index, view->Library());
}

std::shared_ptr<Quen::SpriteCoordinates> ZNAtlasSprite::LoadSpriteFromAtlas(
    const std::string& name, int32_t index, ZNTextureLibrary* library) {
    // Spaces around the name would make the search miss, so " icon " is looked up, and recorded,
    // as "icon".
    std::string trimmed(NumberText::TrimSpace(name));
    Quen::TextureAtlas* atlas = AtlasAt(library, index);
    std::shared_ptr<Quen::AtlasCoords> frame;
    if (atlas != nullptr) {
        frame = atlas->Item(trimmed);
        if (!frame) {
            MVUtils::ErrorLog(
                Value("Texture Atlas '" + atlas->name + "' does not contain '" + trimmed + "'"));
        }
    }
    if (!frame) {
        std::shared_ptr<Quen::SpriteCoordinates> empty = LoadEmptySprite();
        // The record covers the whole texture but keeps the requested name, so a non-empty name is
        // not taken for the empty record later on.
        empty->name = trimmed;
        return empty;
    }
    return LoadSprite(trimmed, frame->frame);
}

void ZNAtlasSprite::AssembleMesh() {
    if (!sprite) return;
    if (sprite->name.empty()) {
        // Made anew so that the rectangle follows the current texture size. This path leaves
        // nonAtlasName alone, while LoadSprite below clears it.
        sprite = LoadEmptySprite();
        ZNSprite::AssembleMesh();
        return;
    }
    LoadSprite();
    // Must follow LoadSprite, which puts a new record in sprite; the mesh update is built from
    // that one.
    MeshUpdate fromRecord(*sprite);
    UpdateMesh(fromRecord);
}

}  // namespace town
