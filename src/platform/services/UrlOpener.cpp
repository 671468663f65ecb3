/*
 * Records each URL first, then returns the installed handler's answer, or the log's configured one
 * when no handler is set.
 */
#include "platform/services/UrlOpener.h"

#include <mutex>
#include <utility>

#include "platform/services/RequestLog.h"

namespace town::platform {

namespace {

RequestLog<std::string>& Log() {
    static RequestLog<std::string> log;
    return log;
}

struct Installed {
    std::mutex mutex;
    UrlOpener::Handler handler;
};

Installed& Opener() {
    static Installed installed;
    return installed;
}

}  // namespace

bool UrlOpener::OpenURL(const std::string& url) {
    const bool answer = Log().Record(url);
    UrlOpener::Handler handler;
    {
        std::lock_guard lock(Opener().mutex);
        // Copied out and called unlocked, so a slow handler blocks nobody here and one that calls
        // SetHandler does not deadlock on the mutex.
        handler = Opener().handler;
    }
    return handler ? handler(url) : answer;
}

void UrlOpener::SetHandler(Handler handler) {
    std::lock_guard lock(Opener().mutex);
    Opener().handler = std::move(handler);
}

std::vector<std::string> UrlOpener::Requests() { return Log().Requests(); }
void UrlOpener::SetAnswer(bool answer) { Log().SetAnswer(answer); }
void UrlOpener::Reset() {
    Log().Reset();
    SetHandler(nullptr);
}

}  // namespace town::platform
