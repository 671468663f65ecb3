// The system's e-mail composer: records each mail it is asked to compose and, once a real
// composer is installed (the desktop host does), hands it on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace town::platform {

class MailComposer {
  public:
    struct Mail {
        std::string subject;
        std::string body;
        std::string address;
        bool operator==(const Mail&) const = default;
    };

    using Handler = std::function<bool(const Mail& mail)>;

    // True when the mail was handed over: the installed composer's answer, else the
    // configured one (true by default).
    static bool Compose(const std::string& subject, const std::string& body,
                        const std::string& address);
    // Installs the composer that really hands mails over; null leaves recording only.
    static void SetHandler(Handler handler);
    static std::vector<Mail> Requests();
    static void SetAnswer(bool answer);
    // Forgets requests and the installed composer; the answer is true again.
    static void Reset();
};

}  // namespace town::platform
