// Tagged template values.
#include "platform/engine/resources/FieldCodec.h"

namespace town::platform {

namespace {

std::optional<std::string> Tagged(const JsonNode& node, const char* tag, const char* expected) {
    if (node.IsNull()) return std::nullopt;
    if (!node.IsObject()) {
        throw ResourceFormatError(std::string("expected ") + expected + " or null, found " +
                                  node.kindName());
    }
    if (node.members().size() != 1) {
        throw ResourceFormatError(std::string("expected ") + expected + " with one key");
    }
    const std::string& key = node.members().front().first;
    const JsonNode& value = node.members().front().second;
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

}  // namespace town::platform
