/*
 * Diverts platform log lines into a list and swaps in empty MVUtils logs for the object's
 * lifetime. A mutex guards the list, and readers get copies made under it.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace town::test {

LogCapture::LogCapture() : saved_(MVUtils::SaveLogState()) {
    // Copying the saved state first means only the two logs change.
    MVUtils::LogState fresh = saved_;
    fresh.consoleLog = std::string();
    fresh.errorLog = std::string();
    MVUtils::RestoreLogState(fresh);
    platform::LogSink::SetHandler([this](platform::LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back(Line{level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The handler captures this, so it must be gone before the members are destroyed.
    platform::LogSink::SetHandler(nullptr);
    MVUtils::RestoreLogState(saved_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts(platform::LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const Line& line : lines_)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(platform::LogLevel level, const std::string& text) const {
    // Texts takes the lock itself; holding the non-recursive mutex here as well would deadlock.
    // Only a whole line matches, not a part.
    auto texts = Texts(level);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void LogCapture::ClearLines() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::string LogCapture::ConsoleLog() { return MVUtils::ConsoleLog().value_or(""); }

std::string LogCapture::ErrorLog() { return MVUtils::ErrorConsoleLog().value_or(""); }

}  // namespace town::test
