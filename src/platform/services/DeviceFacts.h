// What the game knows of the device: model, unique id, name, memory, screen, OS, locale, platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace town::platform {

// Facts come from the machine, then from "device.json" in the persistent folder, then from code
// overrides, each later one winning. The unique id is kept in a file of the persistent folder
// so that it stays the same across runs.
class DeviceFacts {
  public:
    static constexpr const char* kFileName = "device.json";
    static constexpr const char* kIdFileName = "device_id";

    struct Facts {
        std::string model;
        std::string uniqueId;
        std::string name;
        int32_t memoryMB = 0;
        int32_t screenWidth = 0;
        int32_t screenHeight = 0;
        float dpi = 0;
        std::string operatingSystem;
        std::string locale;
        std::string platformName;
    };

    // Each set member replaces that fact. The keys of "device.json" are the member names.
    struct Overrides {
        std::optional<std::string> model;
        std::optional<std::string> uniqueId;
        std::optional<std::string> name;
        std::optional<int32_t> memoryMB;
        std::optional<int32_t> screenWidth;
        std::optional<int32_t> screenHeight;
        std::optional<float> dpi;
        std::optional<std::string> operatingSystem;
        std::optional<std::string> locale;
        std::optional<std::string> platformName;
    };

    // The facts, worked out on first use and again whenever the persistent folder changes.
    static Facts Get();
    static std::string Model() { return Get().model; }
    static std::string UniqueId() { return Get().uniqueId; }
    static std::string Name() { return Get().name; }
    // The numbers are read in place: the screen size is asked for many times a frame.
    static int32_t MemoryMB();
    static int32_t ScreenWidth();
    static int32_t ScreenHeight();
    static float Dpi();
    static std::string OperatingSystem() { return Get().operatingSystem; }
    static std::string Locale() { return Get().locale; }
    static std::string PlatformName() { return Get().platformName; }

    // Code overrides (tests, the host); they replace earlier ones as a whole.
    static void SetOverrides(const Overrides& overrides);
    // Drops the code overrides and the worked-out facts.
    static void Reset();
    // Works the facts out again on next use (after editing "device.json", say).
    static void Reload();

    // The machine's own facts, before any file or override.
    static Facts MachineDefaults();
};

}  // namespace town::platform
