// Texture atlases: the JSON hash and compiled forms, frame lookups and uvs, and the material.
#include "gui/toolkit/atlas/TextureAtlas.h"

#include <algorithm>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/Utf16.h"
#include "gui/toolkit/AssetNames.h"
#include "gui/toolkit/FileSystemCoordinator.h"
#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Shader.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"

namespace town::Quen {

namespace {

// Reads atlas descriptions from JSON or a compiled binary form and answers lookups of frames,
// their uvs and the atlas material. Both readers fill frames and frameArray with the same shared
// frame objects, one for lookup by name and one for walking through them. Item loads the
// description on first use through BuildDictionary, and GetAtlasMaterial does the same for the
// material. For both, downloaded content is tried before the built-in resources.
constexpr const char* kMaterialFolder = "Materials/lod/";
constexpr const char* kTextureFolder = "Textures/Atlases/";
constexpr const char* kDownloadedDescriptions = "/Contents/Textures/AtlasCoordinates/cmp";
constexpr const char* kBuiltInDescriptions = "Textures/AtlasCoordinates/cmp/";
constexpr int32_t kAtlasVersion = 3;

// The downloaded copy, then the built-in resource, of one description; none when neither
// exists or the name would leave their folders.
std::optional<std::vector<uint8_t>> FindDescription(const std::string& file) {
    if (!AssetNames::IsPlain(file, "atlas description")) return std::nullopt;
    std::string persistent = platform::Folders::PersistentDataPath();
    if (!persistent.empty()) {
        auto path =
            platform::FileSystem::JoinInside(persistent + kDownloadedDescriptions, file + ".txt");
        if (path && platform::FileSystem::FileExists(*path)) {
            // A downloaded file that exists but cannot be read falls through to the built-in
            // resource.
            if (auto bytes = platform::FileSystem::ReadAllBytes(*path)) return bytes;
        }
    }
    std::string resource = kBuiltInDescriptions + file;
    if (!platform::TextResources::Exists(resource)) return std::nullopt;
    return platform::TextResources::LoadBytes(resource);
}

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::shared_ptr<TextureAtlas> TextureAtlas::LoadJsonAtlas(std::string_view json) {
    Value parsed = Json::Parse(json);
    if (!parsed.IsDictionary())
        throw InvalidCastException("An atlas description must be a JSON object.");
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->ReadJson(parsed.AsDictionary());
    return atlas;
}

// Frames and metadata are read into locals first, so a malformed description throws before this
// atlas is changed. Without a "meta" object the name and metadata stay as they were.
void TextureAtlas::ReadJson(const DictPtr& data) {
    FrameMap read;
    if (DictPtr framesData = MVUtils::TryLoadDict(data, "frames")) {
        for (const auto& [key, value] : *framesData) {
            std::string frameName = ZNTextureLibrary::ActualName(key);
            DictPtr frameData = value.AsDictionary();
            if (!frameData)
                throw NullReferenceException("The atlas frame " + key + " has no frame object.");
            // Different keys can give the same ActualName; the later one then replaces the
            // earlier. The compiled form refuses duplicates instead.
            read.insert_or_assign(frameName, std::make_shared<AtlasCoords>(frameName, frameData));
        }
    }
    std::vector<std::shared_ptr<AtlasCoords>> array;
    array.reserve(read.size());
    for (const auto& [frameName, coords] : read) array.push_back(coords);

    if (DictPtr metaData = MVUtils::TryLoadDict(data, "meta")) {
        AtlasMetaData readMeta(metaData);
        if (!readMeta.name)
            throw NullReferenceException("The atlas description's meta name is null.");
        size_t dot = readMeta.name->rfind('.');
        // Only the last extension is cut: "gui.main.png" becomes "gui.main", and a name without a
        // dot is kept whole.
        name = dot == std::string::npos ? *readMeta.name : readMeta.name->substr(0, dot);
        meta = std::move(readMeta);
    }
    frames = std::move(read);
    frameArray = std::move(array);
    fullName_ = kMaterialFolder + name;
    // The cached path is dropped and built again from the current texturePathName.
    fullTexturePath_.reset();
    FullTexturePath();
}

// The text is stored as one length byte followed by that many bytes, so it holds at most 255 bytes
// and has no terminator.
std::string TextureAtlas::_ReadString(BinaryReader& reader) {
    uint8_t length = 0;
    reader.Read(length);
    if (length == 0) return std::string();
    const uint8_t* bytes = reader.ReadBytes(length);
    // Plain ASCII names, the usual case, are their own UTF-8.
    if (std::all_of(bytes, bytes + length, [](uint8_t b) { return b < 0x80; })) {
        return std::string(reinterpret_cast<const char*>(bytes), length);
    }
    return Utf16::FromSingleBytes(bytes, length);
}

// In a language other than EN the localized file is preferred, and the plain file is the fallback.
// The exception is thrown only when neither is found.
std::vector<uint8_t> TextureAtlas::ReadDescription(const std::string& file) {
    if (Language::CurrentLanguage() != LanguageCode::EN) {
        RefreshLanguages();
        std::string localized = Language::LocalizedEnglishAssetName(file);
        // An unchanged name means there is no separate localized file, and the lookup below covers
        // it.
        if (localized != file) {
            if (auto bytes = FindDescription(localized)) return std::move(*bytes);
        }
    }
    if (auto bytes = FindDescription(file)) return std::move(*bytes);
    throw IOException("Failed To Load Atlas: " + file);
}

// Fills this atlas in place, in stream order: version, metadata, frame count, frames. An exception
// can leave it half filled, which is why Load runs it on a temporary atlas.
void TextureAtlas::ReadCompiled(BinaryReader& reader) {
    int32_t version = 0;
    reader.Read(version);
    // Both versions are read by the same code; the number is passed on because the smallest frame
    // record depends on it.
    if (version != 2 && version != 3) {
        throw FormatException("Invalid Atlas Version: " + std::to_string(version) + " vs " +
                              std::to_string(kAtlasVersion));
    }
    meta = AtlasMetaData(reader);
    std::string metaName = meta.name.value_or(std::string());
    size_t dot = metaName.rfind('.');
    name = dot == std::string::npos ? metaName : metaName.substr(0, dot);
    fullName_ = kMaterialFolder + name;

    int32_t count = 0;
    reader.Read(count);
    // A count the rest of the file cannot hold is a damaged file, found before anything is made.
    if (count < 0 ||
        static_cast<size_t>(count) > reader.BytesLeft() / AtlasCoords::MinimumRecordSize(version)) {
        // The negative test must come first, as the cast would turn -1 into a huge count. Dividing
        // the bytes left avoids the overflow a multiplication could cause: 1000 bytes and a
        // minimum of 40 allow 25 frames.
        throw FormatException("Atlas frame count " + std::to_string(count) + " does not fit the " +
                              std::to_string(reader.BytesLeft()) + " bytes left");
    }
    frameArray.assign(static_cast<size_t>(count), nullptr);
    frames.clear();
    frames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto coords = std::make_shared<AtlasCoords>(reader, version);
        // The map takes a copy of the pointer, so coords is still valid for the error text and for
        // the move into frameArray.
        if (!frames.emplace(coords->name, coords).second) {
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    coords->name);
        }
        frameArray[static_cast<size_t>(i)] = std::move(coords);
    }
    reader.Close();
    fullTexturePath_.reset();
    FullTexturePath();
}

// Foundation exceptions are logged and not passed on, so a caller has to look at frames to learn
// whether loading worked, as BuildDictionary does.
void TextureAtlas::Load() {
    try {
        BinaryReader reader(ReadDescription(jsonFileName));
        // Read aside: this atlas keeps its configured name, and a failure leaves it as it was.
        TextureAtlas read;
        read.ReadCompiled(reader);
        frames = std::move(read.frames);
        frameArray = std::move(read.frameArray);
        meta = std::move(read.meta);
    } catch (const Exception& e) {
        MVUtils::ErrorLog(Value(e.Message() + "\n" + e.StackTrace()));
    }
}

// Initialises the language data only while the current language is still N; otherwise it does
// nothing, so repeated calls are cheap.
void TextureAtlas::RefreshLanguages() {
    if (Language::CurrentLanguage() != LanguageCode::N) return;
    std::string persistent = platform::Folders::PersistentDataPath();
    Language::Init(persistent.empty() ? std::string() : persistent + "/Contents");
}

// The result can be null, with useSingleTexture set or after a lookup that found nothing. In that
// case the next call tries again.
std::shared_ptr<platform::Material> TextureAtlas::GetAtlasMaterial() {
    if (!material) LoadMaterial();
    return material;
}

void TextureAtlas::LoadMaterial() {
    if (useSingleTexture) return;
    // Lower case is used for the test only. The localized name is written back to name, so it also
    // serves the lookups below.
    if (Lower(name).find("localized_") != std::string::npos) {
        RefreshLanguages();
        name = Language::LocalizedEnglishAssetName(name);
    }
    platform::Asset downloaded =
        FileSystemCoordinator::LoadAsset(TextureLibrarian::PathLookUp(name));
    if (auto found = downloaded.As<platform::Material>()) {
        material = std::move(found);
        return;
    }
    material = TextureLibrarian::LookUp(name, kMaterialFolder, true);
}

// Looks the shader up again under the name the material already has and assigns the result;
// properties are not touched here.
void TextureAtlas::RefreshMaterial() {
    if (!material) return;
    material->SetShader(platform::Shader::Find(material->shaderName()));
}

// With materialTextures filled, the texture of each listed property is unloaded; otherwise only
// the main texture is. The material is released last because the textures are reached through it,
// and the next GetAtlasMaterial loads it anew.
void TextureAtlas::UnloadAtlasResources() {
    if (!material) return;
    if (!materialTextures.empty()) {
        for (const std::string& property : materialTextures) {
            if (auto texture = material->GetTexture(property)) {
                platform::Resources::UnloadAsset(texture);
            }
        }
        material.reset();
    }
    if (material) {
        if (auto texture = material->mainTexture()) platform::Resources::UnloadAsset(texture);
    }
    material.reset();
}

// Loads only while frameArray is empty, so later calls cost two checks. A failed load leaves it
// empty and is tried again on the next call.
bool TextureAtlas::BuildDictionary() {
    if (frameArray.empty()) Load();
    if (frames.empty()) {
        MVUtils::ErrorLog(Value("BuildDictionary: FAILED: NO FRAMES: SHOULD NEVER GET HERE"));
        return false;
    }
    return true;
}

std::shared_ptr<AtlasCoords> TextureAtlas::Item(std::string_view spriteName) {
    if (!BuildDictionary()) return nullptr;
    // The name goes through ActualName just as the JSON keys did, so both sides are compared in
    // the same form. An unknown name gives null.
    auto found = frames.find(ZNTextureLibrary::ActualName(spriteName));
    return found == frames.end() ? nullptr : found->second;
}

// Frame y counts from the top and uv y from the bottom, so the lower edge is converted. With
// height 512, y 100 and frame height 50 it lies at 362; an invScale.y of 1/512 makes that about
// 0.707.
void TextureAtlas::GetUVs(const AtlasCoords& coords, platform::Rect& rect) const {
    const platform::Rect& f = coords.frame;
    float height = meta.size.height;
    rect = platform::Rect(f.x * meta.invScale.x, (height - f.y - f.height) * meta.invScale.y,
                          f.width * meta.invScale.x, f.height * meta.invScale.y);
}

// Turns fractions of the frame into atlas uvs in place, with v = 0 at the frame's bottom edge. For
// x 64 and width 32, u = 0.5 becomes 80 * invScale.x. Calling it twice on the same values would
// map them twice.
void TextureAtlas::AdjustUVsToFrame(const AtlasCoords& coords, float& u0, float& u1, float& v0,
                                    float& v1) const {
    const platform::Rect& f = coords.frame;
    float bottom = meta.size.height - f.y - f.height;
    u0 = (f.x + f.width * u0) * meta.invScale.x;
    u1 = (f.x + f.width * u1) * meta.invScale.x;
    v0 = (bottom + f.height * v0) * meta.invScale.y;
    v1 = (bottom + f.height * v1) * meta.invScale.y;
}

void TextureAtlas::AddAllTextureCoords(ZNTextureLibrary::TextureMap& textureData) {
    // The atlas must already be owned by a shared_ptr, or this throws. Nothing is loaded here, so
    // an atlas without frames adds no entries.
    std::shared_ptr<TextureAtlas> self = shared_from_this();
    for (const std::shared_ptr<AtlasCoords>& coords : frameArray) {
        // The entry already in the map wins; the duplicate is logged and skipped, and the
        // remaining frames are still added.
        if (textureData.find(coords->name) != textureData.end()) {
            MVUtils::ErrorLog(Value("Atlas texture " + coords->name +
                                    " is a duplicate. Textures must have unique names."));
            continue;
        }
        textureData.emplace(coords->name,
                            ZNTextureLibrary::TextureTracker(AtlasAndCoords(self, coords)));
    }
}

// Built from jsonFileName only when no reader has set it. Load does not carry the full name over
// from its temporary atlas, so a value cached here outlasts it.
const std::string& TextureAtlas::FullName() {
    if (!fullName_) fullName_ = kMaterialFolder + jsonFileName;
    return *fullName_;
}

// Cached on first use: a later change of texturePathName shows only after one of the readers has
// reset the value.
const std::string& TextureAtlas::FullTexturePath() {
    if (!fullTexturePath_) fullTexturePath_ = kTextureFolder + texturePathName;
    return *fullTexturePath_;
}

}  // namespace town::Quen
