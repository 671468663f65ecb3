// The game's static utility class: typed dictionary accessors, logging and debug views.
#pragma once

#include <tsl/ordered_map.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/Value.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class Exception;
class Session;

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
    // Seconds within which DebugLogTimed drops a repeat of the same message object.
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
    // Drops a repeat of the very same string object within MESSAGE_TIME seconds.
    static void DebugLogTimed(const std::string& message);
    // A literal is the same object wherever it is logged from the same place.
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
        const void* lastTimedMessage;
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
    // Records the failure and the logs for the backend; session, ex and logDataDictionary may
    // be null. Never throws.
    static void LogDump(Session* session, std::string_view tag, const Exception* ex,
                        const DictPtr& logDataDictionary);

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
    static void DebugLogTimed(const void* identity, const Value& message);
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
