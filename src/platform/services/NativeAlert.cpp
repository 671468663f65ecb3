/*
 * Records each requested alert in a request log and displays nothing; Show returns at once and
 * drops the log's answer, as there is no button press to report.
 */
#include "platform/services/NativeAlert.h"

#include "platform/services/RequestLog.h"

namespace town::platform {

namespace {

RequestLog<NativeAlert::Alert>& Log() {
    static RequestLog<NativeAlert::Alert> log;
    return log;
}

}  // namespace

void NativeAlert::Show(const std::string& title, const std::string& text,
                       const std::string& button) {
    Log().Record(Alert{title, text, button});
}
std::vector<NativeAlert::Alert> NativeAlert::Requests() { return Log().Requests(); }
void NativeAlert::Reset() { Log().Reset(); }

}  // namespace town::platform
