// Tagged template values and render textures described in place.
#include "platform/engine/resources/FieldCodec.h"

namespace town::platform {

namespace {

// Reads a one-key object whose key says what the string means. With tag "asset", {"asset":
// "Textures/a"} gives "Textures/a", null gives an empty optional, and {"ref": "child"} throws. An
// empty optional thus means an explicit null, not a malformed value.
std::optional<std::string> Tagged(const JsonNode& node, const char* tag, const char* expected) {
    if (node.IsNull()) return std::nullopt;
    if (!node.IsObject()) {
        throw ResourceFormatError(std::string("expected ") + expected + " or null, found " +
                                  node.kindName());
    }
    // Exactly one key is required, which also makes the front() calls below valid: an empty object
    // stops here.
    if (node.members().size() != 1) {
        throw ResourceFormatError(std::string("expected ") + expected + " with one key");
    }
    const std::string& key = node.members().front().first;
    const JsonNode& value = node.members().front().second;
    // Both known tags are tested first so that the wrong one of the two gets an "expected ...,
    // found" message, while other keys are reported as unknown. A new tag has to be added here as
    // well.
    if (key == "asset" || key == "ref") {
        if (key != tag) {
            throw ResourceFormatError(std::string("expected ") + expected + ", found \"" + key +
                                      "\"");
        }
        return JsonReading::At(key, [&] { return JsonReading::String(value); });
    }
    throw ResourceFormatError("unknown field type '" + key + "'");
}

}  // namespace

std::optional<std::string> FieldTags::AssetPath(const JsonNode& node) {
    return Tagged(node, "asset", "{\"asset\": path}");
}

std::optional<std::string> FieldTags::ReferencePath(const JsonNode& node) {
    return Tagged(node, "ref", "{\"ref\": path}");
}

// Makes the texture while the template is read, without going through the asset loader, so the
// context is unused.
std::shared_ptr<RenderTexture> FieldCodec<std::shared_ptr<RenderTexture>>::Parse(
    const JsonNode& node, TemplateReadContext&) {
    if (node.IsNull()) return nullptr;
    JsonReading::CheckKeys(JsonReading::Object(node),
                           {"width", "height", "depth", "format", "name"});
    // Width and height are required and have no default. Each is read with the range 1 to 65536 (1
    // << 16), so the narrowing to int32_t loses nothing.
    auto side = [&](const char* key) {
        const JsonNode* value = node.Get(key);
        if (!value) throw ResourceFormatError(std::string("missing \"") + key + "\"");
        return static_cast<int32_t>(
            JsonReading::At(key, [&] { return JsonReading::Integer(*value, 1, 1 << 16); }));
    };
    int32_t width = side("width");
    int32_t height = side("height");
    // A missing depth means 0; a given one is read with the range 0 to 32.
    int32_t depth = 0;
    if (const JsonNode* value = node.Get("depth")) {
        depth = static_cast<int32_t>(
            JsonReading::At("depth", [&] { return JsonReading::Integer(*value, 0, 32); }));
    }
    auto format = RenderTextureFormat::Default;
    if (const JsonNode* value = node.Get("format")) {
        // The upper bound is ARGBFloat's number, so a format numbered above it needs this limit
        // raised before templates can name it.
        format = static_cast<RenderTextureFormat>(JsonReading::At("format", [&] {
            return JsonReading::Integer(*value, 0,
                                        static_cast<int64_t>(RenderTextureFormat::ARGBFloat));
        }));
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    if (const JsonNode* value = node.Get("name")) {
        texture->name = JsonReading::At("name", [&] { return JsonReading::String(*value); });
    }
    return texture;
}

}  // namespace town::platform
