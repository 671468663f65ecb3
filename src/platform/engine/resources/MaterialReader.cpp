// Material descriptions to Material objects.
#include "platform/engine/resources/MaterialReader.h"

#include <optional>
#include <string_view>

#include "platform/engine/resources/JsonNode.h"
#include "platform/engine/resources/JsonReading.h"

namespace town::platform {

namespace {

// Builds a Material from its JSON description, and separately lists the textures such a
// description names. Read works inside JsonReading::Document, which parses the text, refuses
// unknown root keys and turns a thrown ResourceFormatError into `error` and a null result.
// EachMember walks one optional section and hands its entries to a setter, so most sections need
// only a short lambda. TexturePaths parses on its own and passes over what does not fit instead of
// reporting it.
template <class F>
void EachMember(const JsonNode& root, const char* key, F&& read) {
    const JsonNode* section = root.Get(key);
    // An absent section is no error and leaves the material as it is.
    if (!section) return;
    // The two nested At calls place a failure under the section and then the entry, such as
    // "colors" and then "_TintColor".
    JsonReading::At(key, [&] {
        for (const auto& member : JsonReading::Object(*section).members()) {
            const std::string& name = member.first;
            const JsonNode& value = member.second;
            JsonReading::At(name, [&] { read(name, value); });
        }
    });
}

}  // namespace

std::shared_ptr<Material> MaterialReader::Read(std::span<const uint8_t> bytes,
                                               const AssetFormats::Context& context,
                                               std::string& error) {
    return JsonReading::Document(
        bytes,
        {"shader", "mainTexture", "renderQueue", "colors", "floats", "textures", "vectors",
         "textureScales", "textureOffsets"},
        error, [&](const JsonNode& root) {
            // The shader comes first because the Material is constructed from it.
            const JsonNode* shader = root.Get("shader");
            if (!shader) throw ResourceFormatError("missing key 'shader'");
            auto material = std::make_shared<Material>(Shader::Find(
                JsonReading::At("shader", [&] { return JsonReading::String(*shader); })));
            material->name = AssetFormats::NameOf(context.path);
            if (const JsonNode* queue = root.Get("renderQueue")) {
                // Both limits are included, so -1 and 5000 pass and 5001 throws. The range also
                // makes the cast to int32_t lossless.
                material->SetRenderQueue(static_cast<int32_t>(JsonReading::At(
                    "renderQueue", [&] { return JsonReading::Integer(*queue, -1, 5000); })));
            }
            // Does not add a place itself; the At around each use supplies the key for a value
            // that is not a string.
            auto texture = [&](const JsonNode& node) {
                return context.Load<Texture>(JsonReading::String(node));
            };
            if (const JsonNode* main = root.Get("mainTexture")) {
                material->SetMainTexture(
                    JsonReading::At("mainTexture", [&] { return texture(*main); }));
            }
            // Sections are applied in the order of this code, whatever their order in the file.
            // Within a section the entries follow the file, so a repeated name is set again by the
            // later entry.
            EachMember(root, "textures", [&](const std::string& name, const JsonNode& value) {
                material->SetTexture(name, texture(value));
            });
            EachMember(root, "colors", [&](const std::string& name, const JsonNode& value) {
                material->SetColor(name, JsonReading::ReadColor(value));
            });
            EachMember(root, "floats", [&](const std::string& name, const JsonNode& value) {
                material->SetFloat(name, JsonReading::Float(value));
            });
            EachMember(root, "vectors", [&](const std::string& name, const JsonNode& value) {
                material->SetVector(name, JsonReading::ReadVector4(value));
            });
            EachMember(root, "textureScales", [&](const std::string& name, const JsonNode& value) {
                material->SetTextureScale(name, JsonReading::ReadVector2(value));
            });
            EachMember(root, "textureOffsets", [&](const std::string& name, const JsonNode& value) {
                material->SetTextureOffset(name, JsonReading::ReadVector2(value));
            });
            return material;
        });
}

// More lenient than Read: neither the shader nor unknown keys are checked, so a file that Read
// refuses can still give paths.
std::vector<std::string> MaterialReader::TexturePaths(std::span<const uint8_t> bytes) {
    std::vector<std::string> paths;
    std::string error;
    const std::optional<JsonNode> root = JsonNode::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    if (!root || !root->IsObject()) return paths;
    // Entries of the wrong kind are passed over: {"mainTexture": 5, "textures": {"_Mask":
    // "Textures/m"}} gives only "Textures/m". A path named twice is listed twice.
    if (const JsonNode* main = root->Get("mainTexture"); main && main->IsString())
        paths.push_back(main->AsString());
    if (const JsonNode* textures = root->Get("textures"); textures && textures->IsObject())
        for (const auto& [name, value] : textures->members())
            if (value.IsString()) paths.push_back(value.AsString());
    return paths;
}

}  // namespace town::platform
