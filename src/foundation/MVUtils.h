// The game's static utility class: typed dictionary accessors, logging and debug views.
#pragma once

#include <tsl/ordered_map.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/Value.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class HttpHeaders;
}

class CirrantContext;
class CirrantDictionary;
class CirrantPlayer;
class Exception;
class Player;
class Session;

// The callback of a backend call context (as backend/data/CirrantContextDelegate.h spells it).
using CirrantContextDelegate = std::function<void(const std::shared_ptr<CirrantContext>&)>;

class MVUtils {
  public:
    MVUtils() = default;

    // A table of int to int, filed in a dictionary as an object value.
    using IntDictionary = tsl::ordered_map<int32_t, int32_t>;

    // ---------------------------------------------------------------------------------------
    // Required readers: the key is expected to be present.
    // ---------------------------------------------------------------------------------------
    static int32_t LoadInt(const DictPtr& d, std::string_view key);
    static uint32_t LoadUint(const DictPtr& data, std::string_view key);
    static int64_t LoadLong(const DictPtr& d, std::string_view key);
    static float LoadFloat(const DictPtr& d, std::string_view key);
    static double LoadDouble(const DictPtr& d, std::string_view key);
    // A failed conversion is logged and gives defaultValue.
    static uint64_t LoadUlong(const DictPtr& data, std::string_view key, uint64_t defaultValue);
    static bool LoadBool(const DictPtr& d, std::string_view key);
    static bool LoadBoolAsInt(const DictPtr& d, std::string_view key);
    // Null for an absent key (no key-not-found error) or a null value.
    static std::optional<std::string> LoadString(const DictPtr& data, std::string_view key);
    static std::optional<std::string> LoadNullableString(const DictPtr& data, std::string_view key);
    static DictPtr LoadDict(const DictPtr& data, std::string_view key);
    static std::optional<bool> LoadNullableBool(const DictPtr& d, std::string_view key);
    static std::optional<int32_t> LoadNullableInt(const DictPtr& d, std::string_view key);
    static std::optional<uint32_t> LoadNullableUInt(const DictPtr& d, std::string_view key);
    static std::optional<uint64_t> LoadNullableUlong(const DictPtr& d, std::string_view key);

    // ---------------------------------------------------------------------------------------
    // Optional readers: an absent key gives an empty result; a present null holds 0.
    // ---------------------------------------------------------------------------------------
    static std::optional<int32_t> TryLoadInt(const DictPtr& data, std::string_view key);
    static std::optional<uint32_t> TryLoadUint(const DictPtr& data, std::string_view key);
    static std::optional<int64_t> TryLoadLong(const DictPtr& data, std::string_view key);
    static std::optional<uint64_t> TryLoadUlong(const DictPtr& data, std::string_view key,
                                                uint64_t defaultValue);
    static std::optional<float> TryLoadFloat(const DictPtr& data, std::string_view key);
    static std::optional<bool> TryLoadBool(const DictPtr& data, std::string_view key);
    static std::optional<std::string> TryLoadString(const DictPtr& data, std::string_view key);
    static std::optional<std::string> TryLoadNullableString(const DictPtr& data,
                                                            std::string_view key);
    static DictPtr TryLoadDict(const DictPtr& data, std::string_view key);
    static std::optional<int32_t> TryLoadNullableInt(const DictPtr& d, std::string_view key);
    static std::optional<uint32_t> TryLoadNullableUInt(const DictPtr& d, std::string_view key);
    static std::optional<uint64_t> TryLoadNullableUlong(const DictPtr& d, std::string_view key);

    // ---------------------------------------------------------------------------------------
    // Readers with a default.
    // ---------------------------------------------------------------------------------------
    // default_val only for an absent key; a present null gives 0.
    static int32_t LoadInt(const DictPtr& data, std::string_view key, int32_t default_val);
    static bool LoadBool(const DictPtr& data, std::string_view key, bool default_value);
    // default_val for an absent key, a null value or an empty text.
    static std::string LoadString(const DictPtr& data, std::string_view key,
                                  const std::string& default_val);

    // ---------------------------------------------------------------------------------------
    // Single-value helpers.
    // ---------------------------------------------------------------------------------------
    static int32_t LoadIntObjectHelper(const Value& obj);
    static int64_t LoadLongObjectHelper(const Value& obj);
    static std::optional<bool> LoadBoolObjectHelper(const Value& obj);
    static std::optional<float> LoadFloatObjectHelper(const Value& obj);
    // Lookup and conversion without any check.
    static int32_t LoadIntHelper(const DictPtr& d, std::string_view key);
    static uint32_t LoadUintHelper(const DictPtr& data, std::string_view key);
    static int64_t LoadLongHelper(const DictPtr& d, std::string_view key);
    static uint64_t LoadUlongHelper(const DictPtr& data, std::string_view key,
                                    uint64_t defaultValue);
    // Null when empty, else the number.
    static Value NullableToObject(const std::optional<uint64_t>& nullable);

    // ---------------------------------------------------------------------------------------
    // Data assertions (checked whenever called).
    // ---------------------------------------------------------------------------------------
    static void AssertKeyExists(const DictPtr& dict, std::string_view key);
    // The key check, then an assertion that the stored value is an X; returns it as an X.
    // Instances: bool, double, std::string, DictPtr, ListPtr.
    template <class X>
    static X AssertCast(const DictPtr& dict, std::string_view key);

    // ---------------------------------------------------------------------------------------
    // Lists and dictionaries.
    // ---------------------------------------------------------------------------------------
    // The stored list when it already has the element kind; a list of ListKind::Any is
    // converted into a new list of that kind; anything else fails.
    static ListPtr LoadList(const DictPtr& data, std::string_view key, ListKind kind);
    // Null for an absent key, else LoadList.
    static ListPtr TryLoadList(const DictPtr& data, std::string_view key, ListKind kind);
    // A reference-kind list under target; an absent key gets a new stored list.
    static ListPtr GetOrCreateList(const DictPtr& dict, std::string_view target, ListKind kind);
    // A new list of the target kind holding the source's elements, each checked.
    static ListPtr CloneAndCastList(const ListPtr& list, ListKind target);
    // A new dictionary with the same entries in order; values are shared.
    static DictPtr CloneDictionary(const DictPtr& source);
    template <class Map>
    static Map CloneDictionary(const Map& source) {
        return Map(source.begin(), source.end());
    }
    static void CloneDictionaryInPlace(const DictPtr& source, const DictPtr& dest);
    // Adds every entry of source to dest; a key already in dest is an ArgumentException.
    static DictPtr ConcatenateDictionaryInPlace(const DictPtr& dest, const DictPtr& source);

    // ---------------------------------------------------------------------------------------
    // Vectors in dictionaries ({"x": .., "y": .., "z": ..}).
    // ---------------------------------------------------------------------------------------
    // An absent coordinate key gives defaultValue.
    static void LoadVector3(platform::Vector3& vector, const DictPtr& d, float defaultValue = 0.0f);
    static void LoadVector2(platform::Vector2& vector, const DictPtr& d, float defaultValue = 0.0f);
    // Stores {"x", "y", "z"} of floats under name, replacing any value there.
    static void SaveVector3(const platform::Vector3& vector, std::string_view name,
                            const DictPtr& d);
    static platform::Vector3 ExpandVector(const platform::Vector2& vector, float z = 0.0f);
    static platform::Vector2 TruncateVector(const platform::Vector3& vector);

    // ---------------------------------------------------------------------------------------
    // Logging.
    // ---------------------------------------------------------------------------------------
    enum class LogLevel { INFO = 0, WARN = 1, ERROR = 2 };
    // Categories of filtered debug lines (bits).
    enum class LogFilter : int32_t {
        All = 0,
        CraftingManager = 1,
        Resources = 2,
        Assets = 4,
        Paytables = 8,
        Features = 16,
        Tasks = 32,
        Terrain = 64,
        Quests = 128,
        Vending = 256,
        Buildings = 512,
        Residents = 1024,
        None = 2147483647,
    };

    static constexpr int LOG_TYPE_NONE = -1;
    static constexpr int LOG_TYPE_ERROR = 0;
    static constexpr int LOG_TYPE_WARNING = 1;
    static constexpr int LOG_TYPE_STANDARD = 2;
    // The console log's roll-over length in bytes; also the most a log dump carries of a log.
    static constexpr size_t kMaxSaveLogLength = 131072;
    // Seconds within which DebugLogTimed drops a repeat of the same message text.
    static constexpr float MESSAGE_TIME = 1.0f;

    static std::atomic<LogLevel> LOG_LEVEL;
    // Categories whose filtered debug lines are dropped; every one at start.
    static std::atomic<int32_t> LOG_FILTER;

    // Cached by Init.
    static std::string ApplicationDataPath;
    static std::string ApplicationPersistentDataPath;
    static std::string DeviceId;
    static std::string DeviceName;

    // Starts both in-memory logs empty and caches the folders and device facts.
    static void Init();
    // The device's unique identifier, asked anew.
    static std::string GetDeviceId();
    // Kept for the settings loader; they change nothing.
    static void SetLogType(const std::string& settings);
    static void SetLogType(bool crashlytics, int logType);

    // A null message logs nothing.
    static void DebugLog(const Value& message);
    static void DebugLog(const Value& message, LogFilter filter);
    static void WarningLog(const Value& message);
    static void ErrorLog(const Value& message);
    static void LogFormat(std::string_view format, std::initializer_list<Value> args);
    // Drops a repeat of the last timed text within MESSAGE_TIME seconds.
    static void DebugLogTimed(const std::string& message);
    static void DebugLogTimed(const char* message);
    // The one writer of the console log.
    static void WriteConsoleLog(std::string_view tx);

    // Copies of the in-memory logs; empty before Init.
    static std::optional<std::string> ConsoleLog();
    static std::optional<std::string> ErrorConsoleLog();

    // The whole logging state, for tests that must leave it as they found it.
    struct LogState {
        std::optional<std::string> consoleLog;
        std::optional<std::string> errorLog;
        LogLevel level;
        int32_t filter;
        std::optional<std::string> lastTimedMessage;
        double lastTimedMessageTime;
    };
    static LogState SaveLogState();
    static void RestoreLogState(LogState state);

    // ---------------------------------------------------------------------------------------
    // Debug views.
    // ---------------------------------------------------------------------------------------
    static std::string DebugDictToString(const DictPtr& d);
    static std::string DebugListToString(const ListPtr& l);
    static std::string DebugListToString(const std::vector<platform::Vector3>& list);
    static std::string DebugListToString(const std::vector<platform::Vector2>& list);
    static void DebugDict(const DictPtr& d);
    static std::string PrintDict(const DictPtr& d, const std::string& lead);
    static std::string PrintList(const ListPtr& l, const std::string& lead);
    static std::string PrintGenericValue(const Value& v, const std::string& lead);

    // ---------------------------------------------------------------------------------------
    // Assertions.
    // ---------------------------------------------------------------------------------------
    // Throws an AssertionException carrying message, after a log dump while
    // KXSettings::DumpLogOnAssert is on.
    static void Assert(bool condition, const std::string& message);
    [[noreturn]] static void UnexpectedEntry();
    [[noreturn]] static void NotYetImplemented();

    // ---------------------------------------------------------------------------------------
    // Log dumps.
    // ---------------------------------------------------------------------------------------
    // The dump file left for the next start: persistent data folder + "LogDump/LogDump.dmp";
    // null while that folder is not known.
    static std::optional<std::string> DumpLogPath();
    // Builds the record of the failure, the logs, the player's cached game and the device.
    // Without logDataDictionary it is written to DumpLogPath() and sent to the backend as a
    // one-way session; with it the keys are added there and the caller keeps them. session, tag,
    // ex and logDataDictionary may be null or empty. Does nothing (but log) until the backend
    // library has started. Never throws.
    static void LogDump(Session* session, std::string_view tag, const Exception* ex,
                        const std::shared_ptr<CirrantDictionary>& logDataDictionary);
    // Sends a dump file left on the device. Without a responder the file is deleted as soon as
    // the send is queued; with one it stays until a confirmed save. False when there is no file
    // (or on a failure outside reading and sending), else true.
    static bool CheckForLogDumps(const CirrantContextDelegate& context_responder);
    // Base64 of the gzip of the last kMaxSaveLogLength bytes of the console log / the error log,
    // moved forward to the next whole UTF-8 character; null (with an error line) on failure.
    static std::optional<std::string> GetConsoleOutput();
    static std::optional<std::string> GetErrorLog();
    // Base64 of the gzip of the player's cached "game.json"; null when it does not exist.
    static std::optional<std::string> GetGameJsonFile(const Player* p);
    // Base64 of the gzip of any file's text; null when it cannot be read.
    static std::optional<std::string> GetLastCirrantDebugFile(const std::string& path);
    // Receives the outcome of a dump's upload: deletes the dump file after a confirmed save.
    class SendLogDumpDelegate;

    // ---------------------------------------------------------------------------------------
    // Epoch time and the debug clock.
    // ---------------------------------------------------------------------------------------
    // Origin of epoch seconds: 1970-01-01 00:00:00 UTC.
    static constexpr DateTime EPOCH{DateTime::UnixEpochTicks, DateTimeKind::Utc};
    // While true, EpochTime() reads the accelerated debug clock; the game's debug screen
    // flips it.
    static std::atomic<bool> isFastForwarding;
    // Debug time gained by fast-forwarding and by the add-time action; both are added to epoch
    // seconds outside production.
    static std::atomic<uint64_t> FastForwardOffset;
    static std::atomic<uint64_t> AddTimeOffset;
    // The debug time a loaded game was adjusted by; kept with the two above.
    static std::atomic<uint64_t> DebugTimeOffset;

    // Whole seconds since EPOCH now: from the debug clock while fast-forwarding, else real.
    static uint64_t EpochTime();
    // Whole seconds from EPOCH to dt (0 for a dt before it), plus the debug offsets while
    // KXSettings::CirrantProduction is off.
    static uint64_t EpochTime(const DateTime& dt);
    // The accelerated debug clock: its seed plus the real time since then, times the
    // multiplier (worked in 32-bit float, so it is coarse far from the seed).
    static DateTime UtcNow();
    // Sets the seed; EPOCH makes the next read take the real time as a new seed.
    static void SetUtcNow(const DateTime& value);
    static float TimeMultiplier();
    static void SetTimeMultiplier(float value);
    // EPOCH plus seconds, marked UTC; a moment past year 9999 is an ArgumentException.
    static DateTime EpochToDateTime(uint64_t seconds);
    // Compact duration text for the GUI: "59s", "1m 1s", "1h 1m", "1d 1h".
    static std::string DurationToString(uint64_t duration);
    static std::string DurationToString(uint64_t duration, bool max0);
    // Adds "KX-Date": the real UTC time now in the RFC 1123 form.
    static void SetDefaultHeaders(platform::HttpHeaders& wc);
    // EpochTime() at the first use of the time members (this or EpochTime()), so a clock
    // installed before that counts.
    static uint64_t APP_START_TIME();
    // Tests only: the next use takes the start time anew.
    static void ResetAppStartTime();

    // ---------------------------------------------------------------------------------------
    // Content paths and file access.
    // ---------------------------------------------------------------------------------------
    // Every name from the manifest, patched data or a caller is joined inside its folder; a
    // name that would leave it is refused with "Refused content path: " + name (an
    // ArgumentException where a path is returned). An address with "://" is read only as a
    // local file:// address; any other scheme is refused and never fetched.
    static constexpr const char* kManifestFileName = "sa_file.json";
    static constexpr const char* kPatchFolderName = "Contents";

    // The patch folder: the persistent data folder's "Contents".
    static std::string GetPersistentAssetsPath();
    // The shipped files' folder.
    static std::string GetStreamingAssetsPath();
    static std::string GetStreamingAssetsSubfolder(std::string_view path);
    // The patched copy when FileIsExists finds it, else the shipped path (existing or not).
    static std::string GetStreamingAssetsFile(std::string_view fileName);
    static std::string GetStreamingAssetsFileInDirectory(std::string_view path,
                                                         std::string_view filename);
    static std::string GetStreamingAssetsFile_IgnorePersistant(std::string_view fileName);
    // Full paths of the files matching searchPattern ('*', '?') below the shipped subfolder
    // path, in byte order of their relative paths, each replaced in place by its patched copy;
    // patched-only files follow in the same order. A missing shipped subfolder is an
    // IOException.
    static std::vector<std::string> GetFilesInPath(std::string_view path,
                                                   std::string_view searchPattern);
    // Reads the manifest (patched copy first) into the Config lists of its categories and
    // resolves every category's names afresh to patched or shipped files. A manifest that is
    // not a JSON object or a category value that is not text fails before any list changes.
    static void RefreshSAFiles();
    // Names to full paths in place: the patched file when it exists, else the shipped path.
    // Refused names are dropped; nothing happens for no list or an empty directory.
    static void UpdateSAFilePathRefs(std::optional<std::vector<std::string>>& files,
                                     std::string_view directory);

    // The whole file as UTF-8 text (a byte-order mark honoured); a missing or unreadable file
    // or a refused address is an IOException.
    static std::string ReadAllText(const std::string& filePath);
    // ReadAllText parsed as JSON: null for text that does not parse, an InvalidCastException
    // for a value that is not an object.
    static DictPtr DeserializeJsonFile(const std::string& filePath);
    // The text of a file:// address (or plain path); other schemes are an IOException.
    static std::string LoadWebText(const std::string& filePath);
    // Whether a file:// address names an existing file; false for any other scheme.
    static bool WebFileExists(const std::string& filePath);
    // Whether the file exists; an address with "://" goes to WebFileExists.
    static bool FileIsExists(const std::string& filePath);
    // Deletes the file when it exists; a failed delete is an IOException.
    static void DeleteFile(const std::string& filePath);
    // Deletes the file and creates it anew, empty; a failure is an IOException.
    static void TruncateFile(const std::string& filePath);
    // Deletes the patched file of that name when it exists; every failure is ignored.
    static void DeletePersistantFile(std::string_view fileName);
    // Deletes the patch folder with everything in it.
    static void DeleteExistingGameData();

    // ---------------------------------------------------------------------------------------
    // Compression: gzip streams (deflate level 6) built and read in memory.
    // ---------------------------------------------------------------------------------------
    // The gzip stream of the text's UTF-8 bytes.
    static std::vector<uint8_t> Zip(std::string_view str);
    static std::vector<uint8_t> Zip(std::span<const uint8_t> bytedata);
    // The bytes of the first gzip member, read in 1024-byte pieces. Bytes that are not gzip or
    // end early are a FormatException naming zlib's message.
    static std::vector<uint8_t> UnzipToBytes(std::span<const uint8_t> input);
    static std::string Unzip(std::span<const uint8_t> input);

    // ---------------------------------------------------------------------------------------
    // Native alerts, device facts, links, saved-game summary, player name, analytics bucket.
    // ---------------------------------------------------------------------------------------
    // A summary of a saved game for the account-choice screens.
    struct GameDetails {
        int32_t lastPlayTime = 0;    // epoch seconds of the last play
        std::string dtLastPlayTime;  // the same moment in local time, "yyyy-MM-dd HH:mm:ss"
        std::string money;           // net amounts of the resources with did 3, 2 and 1
        std::string jelly;
        std::string patties;
        std::string level;
    };

    // Native alert dialogs with one button; sId is not used. Both return 0.
    static int32_t triggerIosUiMessage(const std::string& sTitle, const std::string& sText,
                                       const std::string& sOK, const std::string& sId);
    static int32_t triggerIosUiError(const std::string& sTitle, const std::string& sText,
                                     const std::string& sOK);
    static void TriggerIosUiError(const std::string& title, const std::string& text);
    static void TriggerPurchaseWarning();
    static void TriggerIAPOfflineWarning();
    static void TriggerEULAPopup();
    // These two show nothing.
    static void TriggerIAPDisabledWarning();
    static void TriggerIosUiChoice(const std::string& title, const std::string& message,
                                   const std::string& button1, const std::string& button2,
                                   const std::string& option1, const std::string& option2,
                                   const std::string& callbackId);
    // The localised text of key with "{0}" filled by the localised store name; a null or empty
    // key is returned as it is.
    static std::optional<std::string> AssignStorePlatformText(
        const std::optional<std::string>& key);

    // True when the device model name begins with "Amazon".
    static bool isAmazon();
    static std::string GetOSVersion();
    static std::string GetAndroidDeviceTypeString();
    // Screen width and height in pixels, "1920:1080".
    static std::string GetDeviceLandscapeAspectRatio();
    // Plays the movie full screen on black; a touch stops it.
    static void PlayMovie(const std::string& movie);
    static int32_t BoolToInt(bool myBool);

    // Opens the store page (KXSettings::STORE_APP_URL) through the backend platform layer, else
    // the system's address opener. Only http and https addresses are opened.
    static void GotoAppstore();
    static std::string GetEULA_Address();
    static std::string GetPrivacy_Address();
    // The privacy-policy page as well.
    static std::string GetLegal_Address();

    // Fills details from a saved game's dictionary and returns
    // "time: {0} level: {1} money: {2} jelly: {3}". A reading error is logged; the fields read
    // before it keep their values.
    static std::string ParseGameDetails(const DictPtr& gameData, GameDetails& details);
    // earned + purchased - spent of the first entry whose "did" is lookupDid, as decimal text;
    // empty when none matches.
    static std::string resourceValueByDid(int32_t lookupDid, const ListPtr& resources);

    // format with "{0}" filled by the platform alias (not for device or backend logins), else the
    // user tag, else the device id.
    static std::string GetPlayerName(const CirrantPlayer* player, const std::string& format);

    // The number of decimal digits of kRange, at most 6; 0 below 1.
    static int32_t KontagentCurrencyLevelIndex(int32_t kRange);

    // ---------------------------------------------------------------------------------------
    // Scene-object searches, over any node kept in shared pointers with name(), children() (in
    // order) and parent().
    // ---------------------------------------------------------------------------------------
    // Depth first in child order, root first; null when nothing bears the name.
    template <class Node>
    static std::shared_ptr<Node> FindSceneObjectInHierarchy(const std::shared_ptr<Node>& root,
                                                            std::string_view name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (const auto& child : root->children()) {
            if (auto found = FindSceneObjectInHierarchy<Node>(child, name)) return found;
        }
        return nullptr;
    }
    // From root up through its ancestors; an object is examined only while it has a parent, so
    // the topmost one is never returned.
    template <class Node>
    static std::shared_ptr<Node> FindParentSceneObjectInHierarchy(const std::shared_ptr<Node>& root,
                                                                  std::string_view name) {
        std::shared_ptr<Node> current = root;
        while (current) {
            std::shared_ptr<Node> parent = current->parent();
            if (!parent) break;
            if (current->name() == name) return current;
            current = std::move(parent);
        }
        return nullptr;
    }

  private:
    // Conversion rules of the readers.
    template <class T>
    static T ConvertNumber(const Value& v);
    static bool ConvertBool(const Value& v);
    static std::optional<std::string> ConvertText(const Value& v);
    static DictPtr ConvertDict(const Value& v);
    // The general element conversion of LoadList.
    static Value ConvertElement(const Value& v, ListKind kind);
    // The stored value; a null dictionary or an absent key fails.
    static const Value& Lookup(const DictPtr& d, std::string_view key);
    // The stored value, or null when the key is absent.
    static const Value* Find(const DictPtr& d, std::string_view key);
    static void KeyCheckIfAsserting(const DictPtr& d, std::string_view key);
    static std::string PrintIntDictionary(const IntDictionary& d);
};

template <>
bool MVUtils::AssertCast<bool>(const DictPtr& dict, std::string_view key);
template <>
double MVUtils::AssertCast<double>(const DictPtr& dict, std::string_view key);
template <>
std::string MVUtils::AssertCast<std::string>(const DictPtr& dict, std::string_view key);
template <>
DictPtr MVUtils::AssertCast<DictPtr>(const DictPtr& dict, std::string_view key);
template <>
ListPtr MVUtils::AssertCast<ListPtr>(const DictPtr& dict, std::string_view key);

}  // namespace town
