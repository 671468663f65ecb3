#include "platform/services/LogSink.h"

#include <cstdio>
#include <mutex>

namespace town::platform {

namespace {

std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex m;
    return m;
}

LogSink::Handler& CurrentHandler() {
    static LogSink::Handler handler;
    return handler;
}

}  // namespace

void LogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    if (CurrentHandler()) {
        CurrentHandler()(level, text);
        return;
    }
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void LogSink::SetHandler(Handler handler) {
    std::lock_guard lock(SinkMutex());
    CurrentHandler() = std::move(handler);
}

}  // namespace town::platform
