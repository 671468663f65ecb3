// Hands addresses and mails to the desktop's opener program, started directly, never through a
// shell.
#pragma once

#include <string>

#include "platform/services/MailComposer.h"

namespace town::platform {

class SystemOpener {
  public:
    static constexpr const char* kProgram = "xdg-open";

    // True when the opener program was started with the target as its one argument. Refuses an
    // empty target, one starting with "-" (the program would read it as an option) and one
    // holding control characters.
    static bool Open(const std::string& target);
    // Starts program (looked up on PATH) with the one argument, under the same refusals.
    static bool Run(const std::string& program, const std::string& argument);
    // "mailto:" + address + "?subject=" + subject + "&body=" + body, each part percent-escaped.
    static std::string MailLink(const MailComposer::Mail& mail);
    static bool ComposeMail(const MailComposer::Mail& mail);
    // Puts Open and ComposeMail behind UrlOpener and MailComposer (the desktop host does).
    static void Install();
};

}  // namespace town::platform
