#include "platform/services/MailComposer.h"

#include "platform/services/RequestLog.h"

namespace town::platform {

namespace {

RequestLog<MailComposer::Mail>& Log() {
    static RequestLog<MailComposer::Mail> log;
    return log;
}

}  // namespace

bool MailComposer::Compose(const std::string& subject, const std::string& body,
                           const std::string& address) {
    return Log().Record(Mail{subject, body, address});
}
std::vector<MailComposer::Mail> MailComposer::Requests() { return Log().Requests(); }
void MailComposer::SetAnswer(bool answer) { Log().SetAnswer(answer); }
void MailComposer::Reset() { Log().Reset(); }

}  // namespace town::platform
