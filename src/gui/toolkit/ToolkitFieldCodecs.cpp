// Reading the toolkit's configured records from templates.
#include "gui/toolkit/ToolkitFieldCodecs.h"

#include <limits>

#include "platform/engine/resources/ResourceFormatError.h"

namespace town::platform {

namespace {

// Runs the reader only for a key that is there and not null, so a missing key and an explicit null
// both leave the default in place.
template <class F>
void IfPresent(const JsonNode& node, const char* key, F&& read) {
    if (const JsonNode* value = node.Get(key); value != nullptr && !value->IsNull()) {
        JsonReading::At(key, [&] {
            read(*value);
            // At hands back what its callable returns, which the texture list below relies on; the
            // readers return nothing, so a dummy 0 is given.
            return 0;
        });
    }
}

// The limits of int32_t go in as the accepted range, so the cast cannot cut a value.
int32_t Int(const JsonNode& node) {
    return static_cast<int32_t>(JsonReading::Integer(node, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

using AtlasCodec = FieldCodec<std::shared_ptr<Quen::TextureAtlas>>;

// A null node is stored as no value, from which Make gives a null atlas; an empty object gives an
// atlas with default settings.
AtlasCodec::Stored AtlasCodec::Parse(const JsonNode& node, TemplateReadContext&) {
    if (node.IsNull()) return std::nullopt;
    // A new setting needs its key in this list as well as a reader below, a line in Make and a
    // place in Copy.
    JsonReading::CheckKeys(JsonReading::Object(node),
                           {"name", "jsonFileName", "texturePathName", "addToSpriteMap",
                            "useSingleTexture", "materialTextures"});
    Config config;
    IfPresent(node, "name", [&](const JsonNode& v) { config.name = JsonReading::String(v); });
    IfPresent(node, "jsonFileName",
              [&](const JsonNode& v) { config.jsonFileName = JsonReading::String(v); });
    IfPresent(node, "texturePathName",
              [&](const JsonNode& v) { config.texturePathName = JsonReading::String(v); });
    IfPresent(node, "addToSpriteMap",
              [&](const JsonNode& v) { config.addToSpriteMap = JsonReading::Bool(v); });
    IfPresent(node, "useSingleTexture",
              [&](const JsonNode& v) { config.useSingleTexture = JsonReading::Bool(v); });
    IfPresent(node, "materialTextures", [&](const JsonNode& v) {
        const auto& items = JsonReading::Array(v).items();
        for (size_t i = 0; i < items.size(); ++i) {
            // Each item is read under its index, inside the level of the key itself. Order and
            // duplicates are kept.
            config.materialTextures.push_back(JsonReading::At(
                JsonReading::Index(i), [&] { return JsonReading::String(items[i]); }));
        }
    });
    return config;
}

// Each call builds a fresh atlas, so objects made from one stored value do not share it. Only
// settings are filled in: the frames start empty.
std::shared_ptr<Quen::TextureAtlas> AtlasCodec::Make(const Stored& stored, const ReferenceMap&) {
    if (!stored) return nullptr;
    auto atlas = std::make_shared<Quen::TextureAtlas>();
    atlas->name = stored->name;
    atlas->jsonFileName = stored->jsonFileName;
    atlas->texturePathName = stored->texturePathName;
    atlas->addToSpriteMap = stored->addToSpriteMap;
    atlas->useSingleTexture = stored->useSingleTexture;
    atlas->materialTextures = stored->materialTextures;
    return atlas;
}

// Goes back through Make with the six settings alone, so frames, metadata and the computed paths
// of the source do not come along.
std::shared_ptr<Quen::TextureAtlas> AtlasCodec::Copy(
    const std::shared_ptr<Quen::TextureAtlas>& value, const ReferenceMap& map) {
    if (!value) return nullptr;
    return Make(Config{value->name, value->jsonFileName, value->texturePathName,
                       value->addToSpriteMap, value->useSingleTexture, value->materialTextures},
                map);
}

using CoordsCodec = FieldCodec<std::shared_ptr<Quen::SpriteCoordinates>>;

CoordsCodec::Stored CoordsCodec::Parse(const JsonNode& node, TemplateReadContext&) {
    if (node.IsNull()) return std::nullopt;
    JsonReading::CheckKeys(JsonReading::Object(node), {"name", "coords"});
    Quen::SpriteCoordinates record;
    IfPresent(node, "name", [&](const JsonNode& v) { record.name = JsonReading::String(v); });
    IfPresent(node, "coords", [&](const JsonNode& v) { record.coords = JsonReading::ReadRect(v); });
    return record;
}

std::shared_ptr<Quen::SpriteCoordinates> CoordsCodec::Make(const Stored& stored,
                                                           const ReferenceMap&) {
    // Copies the stored record into a new object, leaving the stored one for the next call.
    return stored ? std::make_shared<Quen::SpriteCoordinates>(*stored) : nullptr;
}

std::shared_ptr<Quen::SpriteCoordinates> CoordsCodec::Copy(
    const std::shared_ptr<Quen::SpriteCoordinates>& value, const ReferenceMap&) {
    if (!value) return nullptr;
    // The copy's arrays are its sprite's own, made when it assembles.
    auto record = std::make_shared<Quen::SpriteCoordinates>(value->name);
    record->coords = value->coords;
    return record;
}

// Unlike the two records above, this has no stored form for null. {"left": 4} sets left to 4 and
// leaves the other three sides as Padding starts them.
ZNFrameSprite::Padding FieldCodec<ZNFrameSprite::Padding>::Parse(const JsonNode& node,
                                                                 TemplateReadContext&) {
    JsonReading::CheckKeys(JsonReading::Object(node), {"left", "right", "top", "bottom"});
    ZNFrameSprite::Padding padding;
    IfPresent(node, "left", [&](const JsonNode& v) { padding.left = Int(v); });
    IfPresent(node, "right", [&](const JsonNode& v) { padding.right = Int(v); });
    IfPresent(node, "top", [&](const JsonNode& v) { padding.top = Int(v); });
    IfPresent(node, "bottom", [&](const JsonNode& v) { padding.bottom = Int(v); });
    return padding;
}

// One body serves both layouts, which only need size, layout and count members that take these
// values.
template <class Layout>
Layout FrameLayoutCodec<Layout>::Parse(const JsonNode& node, TemplateReadContext&) {
    JsonReading::CheckKeys(JsonReading::Object(node), {"size", "layout", "count"});
    Layout frameLayout;
    IfPresent(node, "size",
              [&](const JsonNode& v) { frameLayout.size = JsonReading::ReadVector2(v); });
    IfPresent(node, "layout",
              [&](const JsonNode& v) { frameLayout.layout = JsonReading::ReadVector2(v); });
    IfPresent(node, "count", [&](const JsonNode& v) { frameLayout.count = Int(v); });
    return frameLayout;
}

// The body of Parse is in a source file, not the header, so other users link against these two
// instantiations; a third layout type needs its own line here.
template struct FrameLayoutCodec<ZNAnimatedSprite::FrameLayout>;
template struct FrameLayoutCodec<ZNAnimatedAtlasSprite::FrameLayout>;

}  // namespace town::platform
