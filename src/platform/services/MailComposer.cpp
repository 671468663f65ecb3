/*
 * Records each mail in the request log and then lets the installed handler, if there is one,
 * decide the answer. The log and the handler are separate shared states, and Reset clears one
 * after the other.
 */
#include "platform/services/MailComposer.h"

#include <mutex>
#include <utility>

#include "platform/services/RequestLog.h"

namespace town::platform {

namespace {

RequestLog<MailComposer::Mail>& Log() {
    static RequestLog<MailComposer::Mail> log;
    return log;
}

struct Installed {
    std::mutex mutex;
    MailComposer::Handler handler;
};

Installed& Composer() {
    static Installed installed;
    return installed;
}

}  // namespace

bool MailComposer::Compose(const std::string& subject, const std::string& body,
                           const std::string& address) {
    Mail mail{subject, body, address};
    // Recorded before the handler runs, so a mail the handler refuses is still listed. With a
    // handler, this answer goes unused.
    const bool answer = Log().Record(mail);
    MailComposer::Handler handler;
    {
        std::lock_guard lock(Composer().mutex);
        // Copied out so that the handler runs unlocked and may itself call Compose or SetHandler
        // without deadlocking.
        handler = Composer().handler;
    }
    return handler ? handler(mail) : answer;
}

void MailComposer::SetHandler(Handler handler) {
    std::lock_guard lock(Composer().mutex);
    Composer().handler = std::move(handler);
}
std::vector<MailComposer::Mail> MailComposer::Requests() { return Log().Requests(); }
void MailComposer::SetAnswer(bool answer) { Log().SetAnswer(answer); }
void MailComposer::Reset() {
    Log().Reset();
    SetHandler(nullptr);
}

}  // namespace town::platform
