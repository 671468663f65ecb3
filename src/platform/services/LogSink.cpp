/*
 * Sends each line first to the subscribers and then to one destination, the installed handler or
 * else standard error. A single recursive mutex covers the handler, the subscriber list and the
 * writing itself, so lines from different threads do not interleave.
 */
#include "platform/services/LogSink.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace town::platform {

namespace {

// Recursive because handlers and subscribers run with it held and may call back into the log on
// the same thread; a plain mutex would deadlock there.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex m;
    return m;
}

LogSink::Handler& CurrentHandler() {
    static LogSink::Handler handler;
    return handler;
}

std::vector<std::pair<int, LogSink::Handler>>& Subscribers() {
    static std::vector<std::pair<int, LogSink::Handler>> subscribers;
    return subscribers;
}

}  // namespace

void LogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    if (!Subscribers().empty()) {
        // A copy, so that a subscriber may subscribe or unsubscribe while it runs.
        std::vector<std::pair<int, Handler>> subscribers = Subscribers();
        for (const auto& [id, subscriber] : subscribers) subscriber(level, text);
    }
    if (CurrentHandler()) {
        CurrentHandler()(level, text);
        return;
    }
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void LogSink::SetHandler(Handler handler) {
    std::lock_guard lock(SinkMutex());
    CurrentHandler() = std::move(handler);
}

int LogSink::Subscribe(Handler subscriber) {
    static int nextId = 0;
    std::lock_guard lock(SinkMutex());
    const int id = ++nextId;
    // An empty subscriber still uses up an id but is not stored, as calling it would throw;
    // unsubscribing that id does nothing.
    if (subscriber) Subscribers().emplace_back(id, std::move(subscriber));
    return id;
}

void LogSink::Unsubscribe(int id) {
    std::lock_guard lock(SinkMutex());
    std::erase_if(Subscribers(), [id](const auto& entry) { return entry.first == id; });
}

}  // namespace town::platform
