// The player-preference store: int, float and text values by key, kept in the persistent folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace town::platform {

// Values live in memory until Save writes them, atomically, to "prefs.json" in the persistent
// folder. The file is read on first use and again whenever the persistent folder changes. A key
// holds one kind at a time: setting another kind replaces it; reading the wrong kind gives the
// default. Safe to use from any thread.
class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // Keys and texts must be valid UTF-8; others are refused (false).
    static bool SetInt(const std::string& key, int32_t value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every value; false when there is no persistent folder or the write failed.
    static bool Save();
    // Forgets unsaved changes; the file is read again on next use.
    static void Reload();
};

}  // namespace town::platform
