// Logging into the platform log and the two in-memory logs, and assertions.
#include <mutex>

#include "foundation/Exception.h"
#include "foundation/IdMask.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "services/sync/KXSettings.h"

namespace town {

// Sends log lines to the platform's log sink and to a console log and an error log kept in memory,
// and turns failed assertions into exceptions. The in-memory logs share one mutex-guarded store
// and take no text until Init, or a restored state, has started them. LOG_LEVEL and LOG_FILTER are
// atomics, so the logging methods read them without that mutex. DebugLogTimed drops quick repeats
// before passing on to DebugLog, and Assert can send a log dump before it throws.
std::atomic<MVUtils::LogLevel> MVUtils::LOG_LEVEL{MVUtils::LogLevel::INFO};
// Set bits mute. The initial value sets all but the sign bit, so a filter made of those bits stays
// silent until one of them is cleared here.
std::atomic<int32_t> MVUtils::LOG_FILTER{0x7fffffff};
std::string MVUtils::ApplicationDataPath;
std::string MVUtils::ApplicationPersistentDataPath;
std::string MVUtils::DeviceId;
std::string MVUtils::DeviceName;

namespace {

// The in-memory logs and the timed-message memory. Timers and web completions log from
// worker threads, so every access holds the mutex.
struct LogStore {
    std::mutex mutex;
    // An empty optional means the log has not been started, which differs from a started log with
    // no text; appends are skipped in the first case.
    std::optional<std::string> consoleLog;
    std::optional<std::string> errorLog;
    std::optional<std::string> lastTimedMessage;
    double lastTimedMessageTime = 0.0;
};

LogStore& Store() {
    // Built on first use, and the language makes that construction thread-safe, so logging does
    // not depend on the order in which statics are initialized.
    static LogStore store;
    return store;
}

// Appends to the console log; the caller holds the mutex.
void AppendConsole(LogStore& store, std::string_view tx) {
    if (!store.consoleLog) return;
    // A full log is emptied and begun again, not trimmed. The test precedes the append, so the log
    // can pass the limit by the length of one text.
    if (store.consoleLog->size() >= MVUtils::kMaxSaveLogLength) store.consoleLog.emplace();
    store.consoleLog->append(tx);
}

void WriteConsole(std::string_view tx) {
    LogStore& store = Store();
    std::lock_guard lock(store.mutex);
    AppendConsole(store, tx);
}

}  // namespace

// ------------------------------------------------------------------------------------------
// Log lines.
// ------------------------------------------------------------------------------------------

void MVUtils::WriteConsoleLog(std::string_view tx) { WriteConsole(tx); }

void MVUtils::DebugLog(const Value& message) {
    if (message.IsNull()) return;
    std::string text = message.ToString();
    if (KXSettings::ConsoleLoggingEnabled) platform::LogSink::Info(text);
    // The in-memory copy depends on the level alone and is kept even when ConsoleLoggingEnabled is
    // off.
    if (LOG_LEVEL == LogLevel::INFO) WriteConsole(text);
}

void MVUtils::DebugLog(const Value& message, LogFilter filter) {
    if (message.IsNull()) return;
    int32_t bits = static_cast<int32_t>(filter);
    // Muted only if every bit of the filter is set in LOG_FILTER: filter 6 is muted by 7, but
    // passes with 4 because 6 & 4 is 4. A filter of 0 is always muted.
    if ((bits & LOG_FILTER) == bits) return;
    std::string text = message.ToString();
    if (KXSettings::ConsoleLoggingEnabled) {
        platform::LogSink::Info(text);
        // Unlike in the overload without a filter, the in-memory copy here also needs
        // ConsoleLoggingEnabled.
        if (LOG_LEVEL == LogLevel::INFO) WriteConsole(text);
    }
}

void MVUtils::WarningLog(const Value& message) {
    std::string text = message.ToString();
    platform::LogSink::Warning(text);
    if (LOG_LEVEL != LogLevel::ERROR) WriteConsole(text);
}

void MVUtils::ErrorLog(const Value& message) {
    std::string text = message.ToString();
    platform::LogSink::Error(text);
    LogStore& store = Store();
    // Held across both logs, so concurrent errors keep the same order in each. AppendConsole is
    // called directly because WriteConsole would lock this non-recursive mutex a second time.
    std::lock_guard lock(store.mutex);
    AppendConsole(store, text);
    if (store.errorLog) {
        store.errorLog->append(text);
        store.errorLog->push_back('\n');
    }
}

void MVUtils::LogFormat(std::string_view format, std::initializer_list<Value> args) {
    std::string text = TextFormat::Format(format, args);
    platform::LogSink::Info(text);
    if (LOG_LEVEL == LogLevel::INFO) WriteConsole(text);
}

void MVUtils::DebugLogTimed(const char* message) {
    // Constructing a std::string from a null pointer is undefined, so null is dropped first.
    if (message) DebugLogTimed(std::string(message));
}

// Keyed on the text: a caller's string may be built anew in the same place each time, so its
// address says nothing about whether the message repeats.
void MVUtils::DebugLogTimed(const std::string& message) {
    double now = platform::Clock::RealtimeSinceStartup();
    {
        LogStore& store = Store();
        std::lock_guard lock(store.mutex);
        // A dropped repeat does not refresh the time, so a message sent constantly still shows
        // again once MESSAGE_TIME has passed. Only the latest text is remembered, so two
        // alternating messages both get through.
        if (store.lastTimedMessage == message && now - store.lastTimedMessageTime <= MESSAGE_TIME)
            return;
        store.lastTimedMessage = message;
        store.lastTimedMessageTime = now;
    }
    // Called after the block has released the mutex, since DebugLog may lock it again through
    // WriteConsole.
    DebugLog(message);
}

std::optional<std::string> MVUtils::ConsoleLog() {
    LogStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.consoleLog;
}

std::optional<std::string> MVUtils::ErrorConsoleLog() {
    LogStore& store = Store();
    std::lock_guard lock(store.mutex);
    return store.errorLog;
}

MVUtils::LogState MVUtils::SaveLogState() {
    LogStore& store = Store();
    std::lock_guard lock(store.mutex);
    return LogState{store.consoleLog,  store.errorLog,         LOG_LEVEL.load(),
                    LOG_FILTER.load(), store.lastTimedMessage, store.lastTimedMessageTime};
}

// Replaces everything under one lock. A state saved before Init has no logs, so restoring it stops
// in-memory logging again.
void MVUtils::RestoreLogState(LogState state) {
    LogStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.consoleLog = std::move(state.consoleLog);
    store.errorLog = std::move(state.errorLog);
    LOG_LEVEL = state.level;
    LOG_FILTER = state.filter;
    store.lastTimedMessage = state.lastTimedMessage;
    store.lastTimedMessageTime = state.lastTimedMessageTime;
}

// ------------------------------------------------------------------------------------------
// Start-up.
// ------------------------------------------------------------------------------------------

void MVUtils::Init() {
    {
        // The logs start first so that the device line below can reach the console log, and the
        // lock ends with this block because DebugLog takes it too. Calling Init again empties both
        // logs.
        LogStore& store = Store();
        std::lock_guard lock(store.mutex);
        store.consoleLog.emplace();
        store.errorLog.emplace();
    }
    // These strings have no lock, so Init must finish before other threads read them.
    ApplicationDataPath = platform::Folders::ApplicationDataPath();
    ApplicationPersistentDataPath = platform::Folders::PersistentDataPath();
    DeviceId = platform::DeviceFacts::UniqueId();
    DeviceName = platform::DeviceFacts::Name();
    // The id signs a device player in and logs travel in dumps: show only its tail.
    DebugLog("This device is:" + IdMask::AllButLastFour(DeviceId));
    // Start-up is the origin of a log dump's time_since_start.
    APP_START_TIME();
}

// Asks the platform each time, so it works before Init has filled DeviceId. The id comes back
// unmasked; mask it before logging, as Init does.
std::string MVUtils::GetDeviceId() { return platform::DeviceFacts::UniqueId(); }

void MVUtils::SetLogType(const std::string& settings) {
    // The words "crash", "none", "error" and "warning" once chose a crash reporter's level;
    // nothing reads them any more.
    (void)settings;
}

void MVUtils::SetLogType(bool crashlytics, int logType) {
    (void)crashlytics;
    (void)logType;
}

// ------------------------------------------------------------------------------------------
// Assertions.
// ------------------------------------------------------------------------------------------

void MVUtils::Assert(bool condition, const std::string& message) {
    if (condition) return;
    AssertionException error(message);
    // The dump goes out before the throw, while the error is still a live local; the pointer is
    // good only until this function is left.
    if (KXSettings::DumpLogOnAssert) LogDump(nullptr, "Assert Error", &error, nullptr);
    throw error;
}

// Throws unconditionally and, unlike Assert, sends no log dump.
void MVUtils::UnexpectedEntry() {
    throw Exception("Unexpected path of code execution! You should not be here!");
}

void MVUtils::NotYetImplemented() { throw Exception("This function is not yet implemented."); }

}  // namespace town
