// Texture atlases: reading the JSON hash form and registering frames by sprite name.
#include "gui/toolkit/TextureAtlas.h"

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"

namespace town::Quen {

namespace {

constexpr const char* kMaterialFolder = "Materials/lod/";
constexpr const char* kTextureFolder = "Textures/Atlases/";

}  // namespace

std::shared_ptr<TextureAtlas> TextureAtlas::LoadJsonAtlas(std::string_view json) {
    Value parsed = Json::Parse(json);
    if (!parsed.IsDictionary())
        throw InvalidCastException("An atlas description must be a JSON object.");
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->ReadJson(parsed.AsDictionary());
    return atlas;
}

// Reads frames and metadata into locals first, so a description that is refused leaves the atlas
// as it was. Absent frames empty the atlas; an absent meta keeps the name and metadata it had.
void TextureAtlas::ReadJson(const DictPtr& data) {
    FrameMap read;
    if (DictPtr framesData = MVUtils::TryLoadDict(data, "frames")) {
        for (const auto& [key, value] : *framesData) {
            std::string frameName = ZNTextureLibrary::ActualName(key);
            DictPtr frameData = value.AsDictionary();
            if (!frameData)
                throw NullReferenceException("The atlas frame " + key + " has no frame object.");
            read.insert_or_assign(frameName, std::make_shared<AtlasCoords>(frameName, frameData));
        }
    }
    // Built from the finished map, not while reading, so a replaced frame appears once and both
    // containers share one order.
    std::vector<std::shared_ptr<AtlasCoords>> array;
    array.reserve(read.size());
    for (const auto& [frameName, coords] : read) array.push_back(coords);

    if (DictPtr metaData = MVUtils::TryLoadDict(data, "meta")) {
        AtlasMetaData readMeta(metaData);
        if (!readMeta.name)
            throw NullReferenceException("The atlas description's meta name is null.");
        // Only the last dot cuts: "ui.main.png" gives "ui.main", and a name without a dot is kept
        // whole.
        size_t dot = readMeta.name->rfind('.');
        name = dot == std::string::npos ? *readMeta.name : readMeta.name->substr(0, dot);
        meta = std::move(readMeta);
    }
    frames = std::move(read);
    frameArray = std::move(array);
    fullName_ = kMaterialFolder + name;
    fullTexturePath_.reset();
    // Fixes the texture path from texturePathName as it stands now; assigning that field later
    // does not change the path.
    FullTexturePath();
}

void TextureAtlas::Load() {}

// Item asks this before each lookup, so every query of an atlas without frames logs the error and
// gets null.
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
    // The name asked for is stripped like the stored ones, so "coin.png" and "coin" reach the same
    // frame.
    auto found = frames.find(ZNTextureLibrary::ActualName(spriteName));
    return found == frames.end() ? nullptr : found->second;
}

// Frames measure y down from the top, the result up from the bottom. With an atlas height of 256
// and an invScale of 1/256, a frame at y 32 and 64 high starts at 256 - 32 - 64 = 160, giving
// 0.625 and a height of 0.25.
void TextureAtlas::GetUVs(const AtlasCoords& coords, platform::Rect& rect) const {
    const platform::Rect& f = coords.frame;
    float height = meta.size.height;
    rect = platform::Rect(f.x * meta.invScale.x, (height - f.y - f.height) * meta.invScale.y,
                          f.width * meta.invScale.x, f.height * meta.invScale.y);
}

// Takes the four values as fractions of the frame and overwrites them with atlas ones: for a frame
// at x 64 and 128 wide, with an invScale of 1/256, a u of 0.25 becomes (64 + 32) / 256 = 0.375.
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
    std::shared_ptr<TextureAtlas> self = shared_from_this();
    for (const std::shared_ptr<AtlasCoords>& coords : frameArray) {
        if (textureData.find(coords->name) != textureData.end()) {
            MVUtils::ErrorLog(Value("Atlas texture " + coords->name +
                                    " is a duplicate. Textures must have unique names."));
            continue;
        }
        textureData.emplace(coords->name,
                            ZNTextureLibrary::TextureTracker(AtlasAndCoords(self, coords)));
    }
}

const std::string& TextureAtlas::FullName() {
    if (!fullName_) fullName_ = kMaterialFolder + jsonFileName;
    return *fullName_;
}

const std::string& TextureAtlas::FullTexturePath() {
    if (!fullTexturePath_) fullTexturePath_ = kTextureFolder + texturePathName;
    return *fullTexturePath_;
}

}  // namespace town::Quen
