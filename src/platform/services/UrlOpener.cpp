#include "platform/services/UrlOpener.h"

#include "platform/services/RequestLog.h"

namespace town::platform {

namespace {

RequestLog<std::string>& Log() {
    static RequestLog<std::string> log;
    return log;
}

}  // namespace

bool UrlOpener::OpenURL(const std::string& url) { return Log().Record(url); }
std::vector<std::string> UrlOpener::Requests() { return Log().Requests(); }
void UrlOpener::SetAnswer(bool answer) { Log().SetAnswer(answer); }
void UrlOpener::Reset() { Log().Reset(); }

}  // namespace town::platform
