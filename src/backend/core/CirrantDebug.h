// The backend library's logger. Its console and file output are off, so it writes nothing.
#pragma once

#include <string>
#include <string_view>

namespace town {

class CirrantDebug {
  public:
    // Levels in the engine's numbering.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    static void Log(std::string_view text);
    static void Log(std::string_view text, LogType level);
    // The name of the library's current log file; empty while file logging is off.
    static std::string DebugFileName();
};

}  // namespace town
