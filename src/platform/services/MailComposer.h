// Stand-in for the system's e-mail composer: records each mail it is asked to compose.
#pragma once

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

    // True when the mail was handed over (the configured answer, true by default).
    static bool Compose(const std::string& subject, const std::string& body,
                        const std::string& address);
    static std::vector<Mail> Requests();
    static void SetAnswer(bool answer);
    static void Reset();
};

}  // namespace town::platform
