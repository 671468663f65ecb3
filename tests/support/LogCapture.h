// Captures the platform log lines and gives each test fresh in-memory logs of MVUtils.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "platform/services/LogSink.h"

namespace town::test {

// While alive, platform log lines are collected here instead of reaching standard error, and
// the console and error logs start empty; both are put back as they were on destruction.
class LogCapture {
  public:
    struct Line {
        platform::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // The texts of the lines at one level, in order.
    std::vector<std::string> Texts(platform::LogLevel level) const;
    bool Contains(platform::LogLevel level, const std::string& text) const;
    void ClearLines();

    // The in-memory logs ("" when absent).
    static std::string ConsoleLog();
    static std::string ErrorLog();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    MVUtils::LogState saved_;
};

}  // namespace town::test
