// The backend library's logger: engine console, its own log file, or (as shipped) nowhere.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace town {

// Console and file output start off and nothing in the library turns them on, so Log writes
// nothing. When on, one lock keeps every block of the log file whole, whatever thread logs.
class CirrantDebug {
  public:
    // Levels in the engine's numbering.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    // How the engine's own log messages are copied into the file.
    enum class LogToHandlerType { none = 0, verbose = 1, brief = 2 };

    static constexpr std::array<const char*, 5> LogTypesName = {"Error", "Assert", "Warning", "Log",
                                                                "Exception"};

    // The text of the exception being handled ("Unknown Exception Thrown" for one that is not a
    // std::exception); only inside a catch block.
    static std::string MessageOfCurrentException();

    // Every line written goes through HideSecrets first.
    static void Log(std::string_view text);
    static void Log(std::string_view text, LogType level);
    // The text with the value of every "authToken" entry in it written as "***".
    static std::string HideSecrets(std::string_view text);

    static void EnableLogToConsole(bool on);
    // For a type other than none: takes the time stamp of the file name (UTC, from the
    // platform clock) and subscribes once to the engine's log.
    static void EnableHandler(LogToHandlerType type);
    // Closes any open file; when on opens "Cirrant" + time stamp + ".log" in "Cirrant/Logs" of
    // the persistent data folder, replacing a file of that name.
    static void EnableLogToFile(bool on);

    // Always false: callers that would log whole requests and replies never do.
    static bool IsLoggingToConsole() { return false; }
    static bool IsLoggingToFile() { return false; }
    static bool IsUsingLogToHandler();
    // The name of the log file; empty until file logging starts.
    static std::string DebugFileName();
    // "_" + "MM/dd/yyyy" + "_" + "HH:mm:ss" with blanks, commas, slashes, backslashes and
    // colons made "_"; empty until a handler is enabled.
    static std::string LogTimeStamp();

    // Back to the state right after the static set-up, for tests: console and file off, the
    // handler verbose, no file name.
    static void Reset();
};

}  // namespace town
