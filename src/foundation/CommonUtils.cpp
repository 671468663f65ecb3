/*
 * Holds the quality settings of the running device in static fields and answers queries from them.
 * Init reads the JSON file, clears the earlier values and lets Apply fill them in; the device
 * switches call it first, while TextureLod and the override lookups use whatever is already there.
 * Reload only clears isLoaded, so the next of those switches loads again. TextureLod stores the
 * level it derives from memory in CurrentLevels, where it stays until Init resets that record.
 */
#include "foundation/CommonUtils.h"

#include <algorithm>
#include <cctype>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/GuiScaleService.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"

namespace town {

namespace {

// Indexed by LevelOfDetail, in the order of kLevelNames, whose first four words are also the keys
// of "memory_range".
constexpr std::array<int32_t, 4> kDefaultMemoryRanges{0, 512, 1024, 1024};
constexpr const char* kLevelNames[] = {"None", "Low", "Standard", "High", "_Total"};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int32_t ToInt(const Value& v) { return MVUtils::LoadIntObjectHelper(v); }

// true/false, the words in any letter case, or a number (non-zero is true).
bool ToBool(const Value& v) {
    if (v.IsBool()) return v.AsBool();
    if (v.IsNull()) return false;
    if (v.IsNumber()) return v.NumberAsDouble() != 0;
    if (v.IsString()) {
        std::string word = Lower(v.AsString());
        // For a blank text find_first_not_of gives npos and everything is erased; below, npos + 1
        // wraps to 0, which is harmless on the empty word. The text then matches neither word and
        // throws.
        word.erase(0, word.find_first_not_of(" \t\r\n"));
        word.erase(word.find_last_not_of(" \t\r\n") + 1);
        if (word == "true") return true;
        if (word == "false") return false;
        throw FormatException("String '" + v.AsString() +
                              "' was not recognized as a valid Boolean.");
    }
    throw InvalidCastException(std::string("Unable to cast object of type '") + v.KindName() +
                               "' to type 'Boolean'.");
}

DictPtr ToDict(const Value& v, std::string_view what) {
    if (!v.IsDictionary())
        throw InvalidCastException("\"" + std::string(what) + "\" is not an object.");
    return v.AsDictionary();
}

// The first value that is not a text throws, so the caller's assignment does not happen and no
// partly filled map is stored.
CommonUtils::TextMap ToTextMap(const Value& v, std::string_view what) {
    CommonUtils::TextMap map;
    for (const auto& [key, value] : *ToDict(v, what)) {
        if (!value.IsString())
            throw InvalidCastException("\"" + std::string(what) + "\" -> \"" + key +
                                       "\" is not a text.");
        map[key] = value.AsString();
    }
    return map;
}

// A key absent from the entry leaves its field as it was, which is the default, since Init resets
// CurrentLevels before Apply runs.
void ReadDeviceEntry(const DictPtr& entry, CommonUtils::DeviceLevels& levels) {
    if (const Value* v = entry->Find("isNonParticle")) levels.isNonParticle = ToBool(*v);
    if (const Value* v = entry->Find("isNonScaling")) levels.isNonScaling = ToBool(*v);
    if (const Value* v = entry->Find("lod")) {
        int32_t lod = ToInt(*v);
        // A level outside the table would index past the level-suffixed resources.
        if (lod < 0 || lod > static_cast<int32_t>(CommonUtils::LevelOfDetail::High))
            throw ArgumentException("Device \"lod\" out of range: " + std::to_string(lod));
        // Level 0 (None) is accepted and leaves the choice to the device's memory in TextureLod.
        levels.lod = lod;
    }
    if (const Value* v = entry->Find("plusSize")) levels.isPlusSize = ToBool(*v);
    if (const Value* v = entry->Find("resScale")) levels.resolutionScale = ToInt(*v);
}

// Steps after the version check; throws on a value of the wrong kind.
void Apply(const DictPtr& file) {
    if (const Value* ranges = file->Find("memory_range")) {
        DictPtr table = ToDict(*ranges, "memory_range");
        // Covers None to High; "_Total" is no level and has no limit. A level the file omits keeps
        // its default.
        for (int32_t i = 0; i < 4; ++i) {
            if (const Value* limit = table->Find(kLevelNames[i]))
                CommonUtils::QualityMemoryRanges[i] = ToInt(*limit);
        }
    }
    if (const Value* properties = file->Find("properties"))
        CommonUtils::CommonProperties = ToTextMap(*properties, "properties");

    const Value* lod = file->Find("lod");
    // Without a "lod" table the "devices" section is not read either, and the name stays
    // "Unknown".
    if (!lod) return;
    DictPtr lodTable = ToDict(*lod, "lod");
    const std::string rawModel = platform::DeviceFacts::Model();
    const std::string model = Lower(rawModel);
    // The lookup uses the lower-case model, so the keys of the "lod" table have to be written in
    // lower case to match.
    if (const Value* entry = lodTable->Find(model))
        ReadDeviceEntry(ToDict(*entry, model), CommonUtils::CurrentLevels);
    CommonUtils::CurrentLevels.name = model;

    if (const Value* devices = file->Find("devices")) {
        DictPtr table = ToDict(*devices, "devices");
        // The model's own spelling wins over the lower-case one when the table holds both.
        const Value* own = table->Find(rawModel);
        if (!own) own = table->Find(model);
        if (own) CommonUtils::TextureOverrides = ToTextMap(*own, model);
    }
}

}  // namespace

int32_t CommonUtils::MemoryLevel = -1;
std::optional<CommonUtils::TextMap> CommonUtils::TextureOverrides;
std::optional<CommonUtils::TextMap> CommonUtils::CommonProperties;
CommonUtils::DeviceLevels CommonUtils::CurrentLevels;
std::array<int32_t, 4> CommonUtils::QualityMemoryRanges = kDefaultMemoryRanges;
bool CommonUtils::isLoaded = false;
// Chooses the log wording: false gives "LOD Set to" for the first level, true gives "LOD Changed
// to" for later ones.
bool CommonUtils::firstLODLog = false;

// isLoaded becomes true for good only after Apply has succeeded. The earlier returns leave it
// false, so callers get default levels and the next query reads the file again.
void CommonUtils::Init() {
    if (isLoaded) return;
    Value parsed;
    // A failed read arrives here as an empty text and is caught below by the test for a
    // dictionary.
    Json::TryParse(ReadAllText(GetStreamingAssetsFile(kQualitySettingsFile)), parsed);

    QualityMemoryRanges = kDefaultMemoryRanges;
    TextureOverrides.reset();
    CommonProperties.reset();
    // Loaded for the duration, so that the factor cannot come back here.
    isLoaded = true;
    // The GUI's factor (GuiScaleService) is computed before the file is applied and reset
    // after; when the factor it had differs from the applied resolution scale, every open GUI
    // view is resized.
    GuiScaleService* scale = ServiceRegistry<GuiScaleService>::Installed();
    // Taken before CurrentLevels is reset, so the service still sees the previous levels. -1
    // stands for no factor and rules out a resize.
    float factor = scale ? scale->ResolutionFactor() : -1.0f;
    isLoaded = false;
    CurrentLevels = DeviceLevels();
    if (!parsed.IsDictionary()) return;
    DictPtr file = parsed.AsDictionary();
    if (scale) scale->ResetResolutionFactor();

    try {
        if (const Value* version = file->Find("version")) {
            // A version that is absent, 0 or gives no number lets the file through; version 1, for
            // example, leaves the defaults in place.
            if (MVUtils::LoadFloatObjectHelper(*version).value_or(0) != 0) return;
        }
        Apply(file);
        // Must be set before the comparison below: ResolutionScale calls Init, which would
        // otherwise start the load again from inside itself.
        isLoaded = true;
        if (factor != -1.0f && factor != static_cast<float>(ResolutionScale()) && scale)
            scale->ResizeOpenViews();
    } catch (const std::exception& e) {
        platform::LogSink::Error(e.what());
        // Needed because ResizeOpenViews can throw after the flag was already set.
        isLoaded = false;
    }
}

// The old values stay readable until a query that calls Init replaces them.
void CommonUtils::Reload() { isLoaded = false; }

bool CommonUtils::IsNonParticleDevice() {
    Init();
    return CurrentLevels.isNonParticle;
}

bool CommonUtils::IsNonScalingDevice() {
    Init();
    return CurrentLevels.isNonScaling;
}

bool CommonUtils::IsPlusSize() {
    Init();
    return CurrentLevels.isPlusSize;
}

int32_t CommonUtils::ResolutionScale() {
    Init();
    return CurrentLevels.resolutionScale;
}

std::string CommonUtils::SettingsName() {
    Init();
    return CurrentLevels.name;
}

// A level already in CurrentLevels, from the file or from an earlier call, is returned at once. A
// later SetMemoryLevel or new ranges therefore have no effect until Init resets the record.
CommonUtils::LevelOfDetail CommonUtils::TextureLod() {
    if (CurrentLevels.lod != static_cast<int32_t>(LevelOfDetail::None))
        return static_cast<LevelOfDetail>(CurrentLevels.lod);
    int32_t memory = platform::DeviceFacts::MemoryMB();
    // Only ever raises the figure: a device with 400 MB and a MemoryLevel of 800 is rated as 800,
    // one with 2000 MB stays at 2000.
    if (MemoryLevel > 0 && memory < MemoryLevel) memory = MemoryLevel;
    LevelOfDetail level = LevelOfDetail::High;
    // Limits are inclusive. With the default ranges 512 MB is Low, 513 to 1024 MB is Standard and
    // anything above is High.
    if (memory <= QualityMemoryRanges[static_cast<int>(LevelOfDetail::Low)]) {
        level = LevelOfDetail::Low;
    } else if (memory <= QualityMemoryRanges[static_cast<int>(LevelOfDetail::High)]) {
        level = LevelOfDetail::Standard;
    }
    CurrentLevels.lod = static_cast<int32_t>(level);
    platform::LogSink::Info(std::string(firstLODLog ? "LOD Changed to " : "LOD Set to ") +
                            LevelName(level));
    firstLODLog = true;
    return level;
}

bool CommonUtils::CheckReloadShader() { return TextureLod() != LevelOfDetail::High; }

void CommonUtils::SetMemoryLevel(int32_t ml) { MemoryLevel = ml; }

int32_t CommonUtils::GetMemoryLevel() { return MemoryLevel; }

// An absent table, an empty key and an unknown key all give nullopt, which both callers replace
// with the name they were asked for.
std::optional<std::string> CommonUtils::Lookup(const std::optional<TextMap>& table,
                                               std::string_view key) {
    if (!table || key.empty()) return std::nullopt;
    auto found = table->find(std::string(key));
    if (found == table->end()) return std::nullopt;
    return found->second;
}

std::string CommonUtils::TextureForDeviceOverride(std::string_view textureName) {
    return Lookup(TextureOverrides, textureName).value_or(std::string(textureName));
}

std::string CommonUtils::PropertyForDeviceOverride(std::string_view propertyName) {
    return Lookup(CommonProperties, propertyName).value_or(std::string(propertyName));
}

std::string CommonUtils::GetStreamingAssetsFile(std::string_view fileName) {
    return MVUtils::GetStreamingAssetsFile(fileName);
}

std::string CommonUtils::ReadAllText(const std::string& filePath) {
    try {
        return MVUtils::ReadAllText(filePath);
    } catch (const std::exception& e) {
        platform::LogSink::Warning(e.what());
        // Callers cannot tell a failed read from an empty file except by the warning.
        return "";
    }
}

bool CommonUtils::FileExists(const std::string& filePath) {
    if (filePath.find("://") != std::string::npos) return MVUtils::WebFileExists(filePath);
    return platform::FileSystem::FileExists(filePath);
}

const char* CommonUtils::LevelName(LevelOfDetail level) {
    // A negative level wraps to a huge index, so the one upper bound check covers both ends and
    // gives "Unknown".
    auto index = static_cast<size_t>(level);
    return index < std::size(kLevelNames) ? kLevelNames[index] : "Unknown";
}

void CommonUtils::ResetState() {
    MemoryLevel = -1;
    TextureOverrides.reset();
    CommonProperties.reset();
    CurrentLevels = DeviceLevels();
    QualityMemoryRanges = kDefaultMemoryRanges;
    isLoaded = false;
    firstLODLog = false;
}

}  // namespace town
