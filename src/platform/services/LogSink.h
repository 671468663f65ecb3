// The platform log: where info, warning and error lines of the whole program end up.
#pragma once

#include <functional>
#include <string_view>

namespace town::platform {

enum class LogLevel { Info, Warning, Error };

class LogSink {
  public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // Replaces where lines go (tests capture them); an empty handler restores standard error.
    static void SetHandler(Handler handler);

    // Every line written is also handed to each subscriber, in the order they subscribed,
    // wherever the line itself goes. Subscribers run under the sink's lock and may log again.
    // Subscribe gives the id that Unsubscribe takes.
    static int Subscribe(Handler subscriber);
    static void Unsubscribe(int id);
};

}  // namespace town::platform
