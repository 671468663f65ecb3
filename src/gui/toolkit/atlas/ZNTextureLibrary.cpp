// The GUI texture library: start-up, sprite-name lookups and counted stand-alone textures.
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

#include <algorithm>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/AssetNames.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "platform/engine/resources/Resources.h"

namespace town {

// Shared by all libraries; LoadAtlases replaces the whole map, and with it the use counts and
// textures held in its trackers.
ZNTextureLibrary::TextureMap ZNTextureLibrary::textures;
std::vector<std::shared_ptr<Quen::TextureAtlas>> ZNTextureLibrary::atlases;

std::optional<Quen::AtlasAndCoords> ZNTextureLibrary::GetAtlasCoords(std::string_view spriteName) {
    // The lookup uses the shortened name, while the log below reports the name as the caller gave
    // it.
    auto it = textures.find(ActualName(spriteName));
    if (it == textures.end()) {
        MVUtils::ErrorLog(Value("Failed to find sprite coordinates: " + std::string(spriteName)));
        return std::nullopt;
    }
    return it->second.atlasAndCoords;
}

bool ZNTextureLibrary::HasAtlasCoords(std::string_view spriteName) {
    return textures.find(ActualName(spriteName)) != textures.end();
}

std::string ZNTextureLibrary::ActualName(std::string_view name) {
    // The length test keeps size() - 4 from wrapping around. The cut is not limited to image
    // extensions: "v1.100" becomes "v1".
    if (name.size() > 3 && name[name.size() - 4] == '.') name.remove_suffix(4);
    return std::string(name);
}

std::shared_ptr<platform::Material> ZNTextureLibrary::AtlasMaterial(const std::string& name) {
    // Searches the shared list that Awake filled, not one library's own, and compares the name
    // without dropping an extension.
    for (const auto& atlas : atlases) {
        if (atlas && (atlas->name == name || atlas->FullName() == name)) {
            return atlas->GetAtlasMaterial();
        }
    }
    return nullptr;
}

void ZNTextureLibrary::Awake() {
    // The flag stays set until Start clears it, so a second Awake before then does not load again.
    if (initializing) return;
    initializing = true;
    // Copies the list but shares the atlases; an atlas added to textureAtlases later is not found
    // by AtlasMaterial.
    atlases = textureAtlases;
    LoadAtlases();
}

void ZNTextureLibrary::LoadAtlases() {
    size_t frameCount = 0;
    for (const auto& atlas : textureAtlases) {
        if (!atlas) continue;
        // Loading comes first because frameArray is counted right after it. Two sprite-map atlases
        // with 30 and 50 frames reserve room for 81 names.
        atlas->Load();
        if (atlas->addToSpriteMap) frameCount += atlas->frameArray.size();
    }
    TextureMap fresh;
    fresh.reserve(frameCount + 1);
    textures = std::move(fresh);
    for (const auto& atlas : textureAtlases) {
        if (atlas && atlas->addToSpriteMap) atlas->AddAllTextureCoords(textures);
    }

    if (!fontMaps.empty()) {
        // Sorting by name fixes the order in which new fonts are appended, and so their fontIndex.
        // Null maps sort as empty names and are skipped below.
        std::stable_sort(fontMaps.begin(), fontMaps.end(), [](const auto& a, const auto& b) {
            return (a ? a->name : std::string()) < (b ? b->name : std::string());
        });
        for (const auto& map : fontMaps) {
            if (!map) continue;
            // The search includes fonts appended earlier in this loop, so two maps with one name
            // give one font, and a repeated call adds none twice. With font "b" configured and
            // maps "c", "a" and "b", the fonts end up as b, a, c.
            bool present = std::any_of(fontAtlases.begin(), fontAtlases.end(), [&](const auto& f) {
                return f && f->fnt && f->fnt->name == map->name;
            });
            if (present) continue;
            auto font = std::make_shared<Quen::FontAtlas>();
            font->fnt = map;
            fontAtlases.push_back(std::move(font));
        }
    }
    for (const auto& font : fontAtlases) {
        if (font) font->Load();
    }
}

ZNTextureLibrary::FoundMaterial ZNTextureLibrary::FindSpriteMaterial(const std::string& asset) {
    FoundMaterial found;
    auto it = textures.find(ActualName(asset));
    if (it == textures.end()) return found;
    const Quen::AtlasAndCoords& entry = it->second.atlasAndCoords;
    found.material = entry.atlas ? entry.atlas->GetAtlasMaterial() : nullptr;
    found.lib = this;
    auto at = std::find(textureAtlases.begin(), textureAtlases.end(), entry.atlas);
    // The name map is shared but this list is the library's own, so an atlas from another library
    // gives 0. Just an unregistered name leaves -1.
    found.index =
        at == textureAtlases.end() ? 0 : static_cast<int32_t>(at - textureAtlases.begin());
    found.name = asset;
    found.coords = entry.atlasCoords;
    return found;
}

std::shared_ptr<platform::Texture> ZNTextureLibrary::LoadTexture(const std::string& name) {
    if (name.empty()) ThrowTextureNotFoundException("NULL");
    std::string stripped = ActualName(name);
    auto it = textures.find(stripped);
    // The throw helper does not return, which is what makes the use of the iterator below valid.
    if (it == textures.end()) ThrowTextureNotFoundException(name);
    TextureTracker& tracker = it->second;
    // Further requests share the loaded texture; each one adds a use that UnLoadTexture must give
    // back.
    if (tracker.texture) {
        ++tracker.count;
        return tracker.texture;
    }
    if (!AssetNames::IsPlain(stripped, "stand-alone texture") || !tracker.atlasAndCoords.atlas) {
        ThrowTextureNotFoundException(name);
    }
    const std::string& folder = tracker.atlasAndCoords.atlas->FullTexturePath();
    auto load = [&](const std::string& path) -> std::shared_ptr<platform::Texture> {
        platform::Asset asset = platform::Resources::Load(path);
        if (!asset) return nullptr;
        auto texture = asset.As<platform::Texture>();
        if (!texture) throw InvalidCastException("Not a texture: " + path);
        return texture;
    };
    std::shared_ptr<platform::Texture> texture;
    // Below High detail "shop_icon.png" in folder "gui" tries "gui/_lr/shop_icon" first, then
    // "gui/shop_icon". At High the first path is not tried.
    if (CommonUtils::TextureLod() != CommonUtils::LevelOfDetail::High) {
        texture = load(folder + "/_lr/" + stripped);
    }
    if (!texture) texture = load(folder + "/" + stripped);
    if (!texture) ThrowTextureNotFoundException(name);
    // The tracker changes only after a successful load, so a failed one leaves it as it was and
    // can be tried again.
    tracker.texture = texture;
    tracker.count = 1;
    return texture;
}

void ZNTextureLibrary::UnLoadTexture(const std::string& name) {
    if (name.empty()) return;
    auto it = textures.find(ActualName(name));
    if (it == textures.end()) return;
    TextureTracker& tracker = it->second;
    // After two loads the first call lowers the count from 2 to 1 and the second releases the
    // texture. Unknown names are ignored here, whereas LoadTexture throws.
    if (tracker.count > 1) {
        --tracker.count;
        return;
    }
    if (tracker.texture) {
        platform::Resources::UnloadAsset(tracker.texture);
        tracker.texture.reset();
        tracker.count = 0;
    }
}

void ZNTextureLibrary::incrementTextureDuplicates(const std::string& name) {
    // Adds a use without loading or returning a texture; an unregistered name does nothing.
    auto it = textures.find(ActualName(name));
    if (it != textures.end()) ++it->second.count;
}

void ZNTextureLibrary::LoadAtlasResources(const std::string& name) {
    for (const auto& atlas : textureAtlases) {
        if (atlas && atlas->name == name) {
            // The material is loaded before it is refreshed, and the loop goes on to further
            // atlases of the same name.
            atlas->LoadMaterial();
            atlas->RefreshMaterial();
        }
    }
}

bool ZNTextureLibrary::UnloadAtlasResources(const std::string& name) {
    for (const auto& atlas : textureAtlases) {
        if (atlas && atlas->name == name) {
            atlas->UnloadAtlasResources();
            // The first match ends the search; the result tells whether an atlas of that name was
            // found.
            return true;
        }
    }
    return false;
}

void ZNTextureLibrary::ThrowTextureNotFoundException(const std::string& name) {
    throw KeyNotFoundException("Texture Not Found: " + name);
}

}  // namespace town
