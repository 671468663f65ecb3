// Per-device graphics quality: texture level, particle and scaling switches, GUI scale and
// texture substitutes, from "quality_settings.json" and the device's memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace town {

// Class-wide state of the process, main thread only.
class CommonUtils {
  public:
    enum class LevelOfDetail : int32_t { None = 0, Low = 1, Standard = 2, High = 3, _Total = 4 };

    // What the quality file says about this device.
    struct DeviceLevels {
        // The device model in lower case once the file has a "lod" table.
        std::string name = "Unknown";
        // None: choose from memory.
        int32_t lod = static_cast<int32_t>(LevelOfDetail::None);
        bool isNonParticle = false;
        bool isNonScaling = false;
        bool isPlusSize = false;
        // -1: none given.
        int32_t resolutionScale = -1;
    };

    using TextMap = std::unordered_map<std::string, std::string>;

    static constexpr const char* LOW_RESOURCE_ID = "_lr";
    static constexpr const char* kQualitySettingsFile = "quality_settings.json";

    // Device memory figure in megabytes, a floor for the memory-based level; -1 = none.
    static int32_t MemoryLevel;
    static std::optional<TextMap> TextureOverrides;
    static std::optional<TextMap> CommonProperties;
    static DeviceLevels CurrentLevels;
    // Memory limits in megabytes, indexed by level (None, Low, Standard, High).
    static std::array<int32_t, 4> QualityMemoryRanges;
    static bool isLoaded;
    static bool firstLODLog;
    // Applies the quality file once; a missing, unparsable or versioned file is tried again at
    // the next call. A value of the wrong kind stops the load with an error line.
    static void Init();
    // The next query applies the file again.
    static void Reload();

    // Each applies the file first.
    static bool IsNonParticleDevice();
    static bool IsNonScalingDevice();
    static bool IsPlusSize();
    static int32_t ResolutionScale();
    static std::string SettingsName();

    // The file's level for this device, else one chosen from memory and kept. Does not apply
    // the file.
    static LevelOfDetail TextureLod();
    // True below High: sprites then use their cheaper mask shader.
    static bool CheckReloadShader();
    static void SetMemoryLevel(int32_t ml);
    static int32_t GetMemoryLevel();

    // The device's substitute, else textureName itself.
    static std::string TextureForDeviceOverride(std::string_view textureName);
    // The file's global property, else propertyName itself.
    static std::string PropertyForDeviceOverride(std::string_view propertyName);

    // The patched copy when it exists, else the shipped path.
    static std::string GetStreamingAssetsFile(std::string_view fileName);
    // The whole text; any failure (a missing file, a refused address) is a warning and "".
    static std::string ReadAllText(const std::string& filePath);
    // A "://" address exists only as a local file:// file.
    static bool FileExists(const std::string& filePath);

    static const char* LevelName(LevelOfDetail level);
    // Tests only: everything back to its start value.
    static void ResetState();

  private:
    static std::optional<std::string> Lookup(const std::optional<TextMap>& table,
                                             std::string_view key);
};

}  // namespace town
