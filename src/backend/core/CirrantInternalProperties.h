// The backend library's own settings: service switches, sign-in behaviour, URLs of each mode.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace town {

// Read from the configuration resource "Cirrant/CirrantPR.bytes" (a copy in the persistent
// data folder wins over the shipped one). A switch is on only for an integral non-zero number.
class CirrantInternalProperties {
  public:
    // Stat buffer size handed to the stat buffers.
    static inline int32_t AnalyticsBufferSize = 0;
    // The developer login's credentials; none when unset or empty.
    static inline std::optional<std::string> DeveloperLoginTag;
    static inline std::optional<std::string> DeveloperLoginPassword;
    // Request URLs of each mode; none when the resource holds empty text.
    static inline std::optional<std::string> CirrantTestingURL = std::string();
    static inline std::optional<std::string> CirrantDevelopmentURL = std::string();
    static inline std::optional<std::string> CirrantProductionURL = std::string();
    // Content URLs of each mode; empty text in the resource gives the mode's request URL.
    static inline std::optional<std::string> CirrantTestingCDN = std::string();
    static inline std::optional<std::string> CirrantDevelopmentCDN = std::string();
    static inline std::optional<std::string> CirrantProductionCDN = std::string();
    // True after the first Load.
    static inline bool IsLoaded = false;

    // Resets the switches to their defaults and applies the resource; text fields and the
    // buffer size keep their values for keys the resource does not hold.
    static void Load();

    // The bytes of the resource; none when there is none. The default reads it through the
    // resource lookup; an exception from the reader is not caught by Load.
    using ResourceReader = std::function<std::optional<std::vector<uint8_t>>()>;
    // Null restores the default.
    static void SetResourceReader(ResourceReader reader);

    // The switches; each reader answers whether its bit is set, each writer sets or clears it.
    static bool EnableAddressKeeper() { return Get(kAddressKeeper); }
    static void EnableAddressKeeper(bool on) { Set(kAddressKeeper, on); }
    static bool EnableVersions() { return Get(kVersions); }
    static void EnableVersions(bool on) { Set(kVersions, on); }
    static bool EnableServerTimeVersions() { return Get(kServerTime); }
    static void EnableServerTimeVersions(bool on) { Set(kServerTime, on); }
    static bool EnableDeveloperLogin() { return Get(kDevLogin); }
    static void EnableDeveloperLogin(bool on) { Set(kDevLogin, on); }
    static bool EnableLocalMode() { return Get(kLocalMode); }
    static void EnableLocalMode(bool on) { Set(kLocalMode, on); }
    static bool EnableAdServer() { return Get(kAdServer); }
    static void EnableAdServer(bool on) { Set(kAdServer, on); }
    static bool EnableDeviceData() { return Get(kDeviceData); }
    static void EnableDeviceData(bool on) { Set(kDeviceData, on); }
    static bool EnableAnalytics() { return Get(kAnalytics); }
    static void EnableAnalytics(bool on) { Set(kAnalytics, on); }
    static bool LoginOnInitialize() { return Get(kLoginOnInitialize); }
    static void LoginOnInitialize(bool on) { Set(kLoginOnInitialize, on); }
    static bool SaveUserCredentials() { return Get(kSaveUserCredentials); }
    static void SaveUserCredentials(bool on) { Set(kSaveUserCredentials, on); }
    // Handshake, encrypting modules and deciphered replies.
    static bool SecureCommunication() { return Get(kSecureCommunication); }
    static void SecureCommunication(bool on) { Set(kSecureCommunication, on); }
    static bool AutoChooseUserPlayer() { return Get(kAutoChooseUserPlayer); }
    static void AutoChooseUserPlayer(bool on) { Set(kAutoChooseUserPlayer, on); }
    static bool ForceOfflineModeUser() { return Get(kForceOfflineModeUser); }
    static void ForceOfflineModeUser(bool on) { Set(kForceOfflineModeUser, on); }

    // The whole set of bits, for tests that must leave the switches as they found them.
    static uint32_t Settings() { return mSettings; }
    static void Settings(uint32_t bits) { mSettings = bits; }

  private:
    static constexpr uint32_t kAddressKeeper = 1u << 0;
    static constexpr uint32_t kVersions = 1u << 1;
    static constexpr uint32_t kServerTime = 1u << 2;
    static constexpr uint32_t kDevLogin = 1u << 3;
    static constexpr uint32_t kLocalMode = 1u << 4;
    static constexpr uint32_t kAdServer = 1u << 5;
    static constexpr uint32_t kDeviceData = 1u << 6;
    static constexpr uint32_t kAnalytics = 1u << 7;
    static constexpr uint32_t kLoginOnInitialize = 1u << 8;
    static constexpr uint32_t kSaveUserCredentials = 1u << 9;
    static constexpr uint32_t kSecureCommunication = 1u << 10;
    static constexpr uint32_t kAutoChooseUserPlayer = 1u << 11;
    static constexpr uint32_t kForceOfflineModeUser = 1u << 12;

    static std::optional<std::vector<uint8_t>> ReadResource();
    static inline ResourceReader mResourceReader;

    static bool Get(uint32_t bit) { return (mSettings & bit) != 0; }
    static void Set(uint32_t bit, bool on) {
        mSettings = on ? (mSettings | bit) : (mSettings & ~bit);
    }

    // One bit per on/off switch; none set before the first load.
    static inline uint32_t mSettings = 0;
};

}  // namespace town
