/*
 * Writes log text to the engine console and to a log file, and copies the engine's own messages
 * into that file. The settings and the open file sit in one DebugState behind a mutex, and the
 * switches and queries run a one-time set-up before they touch it. Log decides under the lock
 * where a text goes but calls the console after releasing it, because the engine log hands
 * messages back to OnEngineLog, which takes the same mutex. Tokens are masked before text reaches
 * either output.
 */
#include "backend/core/CirrantDebug.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "backend/core/CirrantInternal.h"
#include "foundation/ResourceUtils.h"
#include "foundation/mtools/MBinaryWriter.h"
#include "platform/services/Clock.h"
#include "platform/services/LogSink.h"

namespace town {

namespace {

constexpr const char* kLogFolder = "Cirrant/Logs";

struct DebugState {
    // Guards everything below and every write to the file. Never held while calling into the
    // platform log, whose lock is taken first when the engine log reaches the handler.
    std::mutex mutex;
    bool logToConsole = false;
    bool logToFile = false;
    // Also decides who writes to the file: with none, Log writes its own blocks; otherwise
    // OnEngineLog does.
    CirrantDebug::LogToHandlerType logToHandler = CirrantDebug::LogToHandlerType::verbose;
    // Kept after file logging is switched off; Reset clears it.
    std::optional<std::string> debugFileName;
    std::string logTimeStamp;
    // Null while no file is open, which makes WriteBlock do nothing.
    std::unique_ptr<MBinaryWriter> writer;
    // Set at the first subscription and kept from then on, even for handler none or after Reset;
    // OnEngineLog checks logToHandler on each message instead.
    std::optional<int> subscription;
};

// A function-local static is built on first use, so logging also works while other static objects
// are still being initialised.
DebugState& State() {
    static DebugState state;
    return state;
}

const char* LevelName(CirrantDebug::LogType level) {
    const auto index = static_cast<size_t>(level);
    // The range check covers values cast from outside the enum; a negative one becomes a huge
    // index and also gives "Log".
    return index < CirrantDebug::LogTypesName.size() ? CirrantDebug::LogTypesName[index] : "Log";
}

// Writes one block and flushes, under the lock; a file that refuses it is left as it is.
void WriteBlock(DebugState& state, const std::string& block) {
    // The caller must already hold state.mutex; the mutex is not recursive, so it cannot be taken
    // again here.
    if (!state.writer) return;
    try {
        state.writer->WriteRawString(block);
        state.writer->Flush();
    } catch (const std::exception&) {
    }
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Copies the text in pieces, putting "***" in place of each quoted token value. In {"authToken":
// "ab"} the key is at 1, the value's opening quote at 14 and its closing quote at 17, so the first
// 15 characters are copied, then "***", and copying resumes at 17, giving {"authToken": "***"}. A
// value that is not a quoted string stays as it is.
std::string CirrantDebug::HideSecrets(std::string_view text) {
    static constexpr std::string_view kKey = "\"authToken\"";
    std::string out;
    size_t copied = 0;
    size_t at = text.find(kKey);
    while (at != std::string_view::npos) {
        size_t p = at + kKey.size();
        while (p < text.size() && IsJsonSpace(text[p])) ++p;
        if (p < text.size() && text[p] == ':') {
            ++p;
            while (p < text.size() && IsJsonSpace(text[p])) ++p;
            if (p < text.size() && text[p] == '"') {
                // A backslash skips two characters, so an escaped quote does not end the value
                // early; this can step past the end of the text, hence the min below.
                size_t end = p + 1;
                while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
                out.append(text.substr(copied, p + 1 - copied));
                out += "***";
                // A value cut off by the end of the text is hidden to its end.
                copied = std::min(end, text.size());
            }
        }
        // The search resumes behind the hidden value, so a key name inside a token is not taken
        // for another entry.
        at = text.find(kKey, std::max(p, copied));
    }
    // After a replacement copied lies beyond the key, so 0 means that nothing was hidden.
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

namespace {

// The engine's log messages, copied into the file.
void OnEngineLog(platform::LogLevel level, std::string_view text) {
    const CirrantDebug::LogType type =
        level == platform::LogLevel::Error     ? CirrantDebug::LogType::Error
        : level == platform::LogLevel::Warning ? CirrantDebug::LogType::Warning
                                               : CirrantDebug::LogType::Log;
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    // The subscription outlives the file and the handler setting, so both are checked for each
    // message.
    if (!state.writer || state.logToHandler == CirrantDebug::LogToHandlerType::none) return;
    std::string message = CirrantDebug::HideSecrets(text);
    // The platform log carries no stack trace, so the verbose trace line stays empty.
    if (state.logToHandler == CirrantDebug::LogToHandlerType::verbose) message += "\n";
    // A warning "x" becomes "-Warning: x" and a line break in brief mode, with a blank line after
    // it in verbose mode.
    WriteBlock(state, std::string("-") + LevelName(type) + ": " + message + "\n");
}

std::string TimeStampNow() {
    using namespace std::chrono;
    const sys_seconds now{seconds{platform::Clock::UnixSeconds()}};
    // Flooring to whole days leaves a remainder from 0 up to 24 hours. For 90061 seconds that is
    // day 1 and 01:01:01, so the stamp ends up as "_01_02_1970_01_01_01".
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{now - day};
    char text[40];
    std::snprintf(text, sizeof text, "_%02u/%02u/%04d_%02d:%02d:%02d",
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string stamp(text);
    // The stamp becomes part of a file name, where slashes would be read as folders and colons are
    // refused on some platforms.
    for (char& c : stamp)
        if (c == ' ' || c == ',' || c == '/' || c == '\\' || c == ':') c = '_';
    return stamp;
}

const char* HandlerName(CirrantDebug::LogToHandlerType type) {
    switch (type) {
        case CirrantDebug::LogToHandlerType::none:
            return "none";
        case CirrantDebug::LogToHandlerType::verbose:
            return "verbose";
        case CirrantDebug::LogToHandlerType::brief:
            return "brief";
    }
    return "none";
}

// These do the work without EnsureSetUp, because EnsureSetUp calls them inside call_once; going
// through the public Enable methods there would re-enter the same once_flag and deadlock.
void SetLogToConsole(bool on);
void SetHandler(CirrantDebug::LogToHandlerType type);
void SetLogToFile(bool on);

// The static set-up, once before the first use.
void EnsureSetUp() {
    static std::once_flag once;
    std::call_once(once, [] {
        DebugState& state = State();
        bool console = false;
        bool file = false;
        CirrantDebug::LogToHandlerType handler = CirrantDebug::LogToHandlerType::verbose;
        const bool production = CirrantInternal::IsProductionMode();
        if (production) handler = CirrantDebug::LogToHandlerType::none;
        {
            std::lock_guard lock(state.mutex);
            state.logTimeStamp.clear();
        }
        SetLogToConsole(console);
        // The handler goes before the file, since the file name uses the time stamp that
        // SetHandler takes. In production mode the handler is none and the stamp stays empty, so a
        // file opened then is named "Cirrant.log".
        SetHandler(handler);
        SetLogToFile(file);
        if (!production)
            platform::LogSink::Info(std::string("CirrantDebug: LogToConsole ") +
                                    (console ? "True" : "False") +
                                    " LogToFile: " + (file ? "True" : "False") +
                                    " LogToHandler: " + HandlerName(handler));
    });
}

}  // namespace

void CirrantDebug::Log(std::string_view text) { Log(text, LogType::Log); }

void CirrantDebug::Log(std::string_view rawText, LogType level) {
    // An empty text returns before the set-up and writes no block.
    if (rawText.empty()) return;
    EnsureSetUp();
    DebugState& state = State();
    bool console = false;
    std::string text;
    {
        std::lock_guard lock(state.mutex);
        // The file gets a block from here only while the handler is none; with a handler on,
        // console lines come back through OnEngineLog, and writing here too would put them in the
        // file twice.
        const bool toFile =
            state.logToFile && state.writer && state.logToHandler == LogToHandlerType::none;
        console = state.logToConsole;
        if (toFile || console) text = HideSecrets(rawText);
        if (toFile)
            WriteBlock(state, std::string("-") + LevelName(level) + "\n\tCirrant: " + text + "\n");
    }
    // The lock is released by now. LogSink can call OnEngineLog on this thread, which would
    // deadlock on a mutex still held.
    if (!console) return;
    switch (level) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            platform::LogSink::Error(std::string("Cirrant: ") + LevelName(level) + ": " +
                                     std::string(text));
            break;
        case LogType::Warning:
            platform::LogSink::Warning("Cirrant: Warning: " + std::string(text));
            break;
        default:
            platform::LogSink::Info("Cirrant: " + std::string(text));
            break;
    }
}

void CirrantDebug::EnableLogToConsole(bool on) {
    EnsureSetUp();
    SetLogToConsole(on);
}

void CirrantDebug::EnableHandler(LogToHandlerType type) {
    EnsureSetUp();
    SetHandler(type);
}

void CirrantDebug::EnableLogToFile(bool on) {
    EnsureSetUp();
    SetLogToFile(on);
}

namespace {

void SetLogToConsole(bool on) {
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    state.logToConsole = on;
}

void SetHandler(CirrantDebug::LogToHandlerType type) {
    using LogToHandlerType = CirrantDebug::LogToHandlerType;
    DebugState& state = State();
    bool subscribe = false;
    {
        std::lock_guard lock(state.mutex);
        state.logToHandler = type;
        // Leaves the old time stamp and the subscription in place; OnEngineLog ignores messages
        // from now on.
        if (type == LogToHandlerType::none) return;
        try {
            state.logTimeStamp = TimeStampNow();
        } catch (const std::exception&) {
            // Without a clock reading the file name simply has no stamp.
            state.logTimeStamp.clear();
        }
        subscribe = !state.subscription;
    }
    if (!subscribe) return;
    // Subscribed outside the lock (the platform log's lock comes first); once per process.
    const int id = platform::LogSink::Subscribe(&OnEngineLog);
    std::lock_guard lock(state.mutex);
    if (state.subscription)
        platform::LogSink::Unsubscribe(id);
    else
        state.subscription = id;
}

void SetLogToFile(bool on) {
    DebugState& state = State();
    std::unique_ptr<MBinaryWriter> old;
    std::string name;
    {
        std::lock_guard lock(state.mutex);
        state.logToFile = on;
        // Taking the writer out under the lock means no other thread can write to it while it is
        // being closed.
        old = std::move(state.writer);
        if (on) {
            // The name is fixed here, so a later SetHandler with a new stamp does not rename an
            // open file.
            name = "Cirrant" + state.logTimeStamp + ".log";
            state.debugFileName = name;
        }
    }
    // Closing and opening may write to the platform log, so neither runs under the lock.
    if (old) old->Close();
    old.reset();
    if (!on) return;
    std::unique_ptr<MBinaryWriter> writer;
    if (std::optional<std::string> path =
            ResourceUtils::GetWritePath(name, kLogFolder, ResourceUtils::FileSys_Editor)) {
        writer = std::make_unique<MBinaryWriter>();
        // If opening fails, logToFile stays on but no writer is stored, and blocks are dropped.
        if (!writer->Open(*path, true, true)) writer.reset();
    }
    {
        std::lock_guard lock(state.mutex);
        // A later call may have switched file logging off or on again meanwhile.
        if (state.logToFile && !state.writer && state.debugFileName == name)
            state.writer = std::move(writer);
    }
    // Still set only when the check above refused it, so a file opened for an outdated call is
    // closed again.
    if (writer) writer->Close();
}

}  // namespace

bool CirrantDebug::IsUsingLogToHandler() {
    EnsureSetUp();
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    return state.logToHandler != LogToHandlerType::none;
}

std::string CirrantDebug::DebugFileName() {
    EnsureSetUp();
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    // Returns a copy, because another thread may change the name once the lock is released.
    return state.debugFileName.value_or(std::string());
}

std::string CirrantDebug::LogTimeStamp() {
    EnsureSetUp();
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    return state.logTimeStamp;
}

void CirrantDebug::Reset() {
    // Running the set-up first keeps a later first use from overwriting the values set here.
    EnsureSetUp();
    // Comes before the lock below, since SetLogToFile takes the same mutex itself.
    SetLogToFile(false);
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    state.logToConsole = false;
    state.logToHandler = LogToHandlerType::verbose;
    state.debugFileName.reset();
    state.logTimeStamp.clear();
}

std::string CirrantDebug::MessageOfCurrentException() {
    try {
        // Rethrows the current exception so that its type can be caught here. With none being
        // handled, this ends the program through std::terminate instead of reaching catch (...).
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown Exception Thrown";
    }
}

}  // namespace town
