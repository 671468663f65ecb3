/*
 * Starts a desktop program with a single argument and reports whether the start worked, not what
 * the program did afterwards. Mails go the same way: they are first turned into a mailto link and
 * then opened like any other target. Install routes UrlOpener and MailComposer here.
 */
#include "platform/services/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "platform/services/LogSink.h"
#include "platform/services/UrlOpener.h"

// POSIX leaves this declaration to the program; Run passes it on so that the child inherits this
// process's environment.
extern char** environ;

namespace town::platform {

namespace {

// Percent-escapes every byte but the unreserved ones (and those listed in keep).
std::string Escape(const std::string& text, const char* keep = "") {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        for (const char* k = keep; !plain && *k; ++k) plain = c == static_cast<unsigned char>(*k);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half of the byte first, then the low: a space, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool SystemOpener::Open(const std::string& target) { return Run(kProgram, target); }

bool SystemOpener::Run(const std::string& program, const std::string& argument) {
    if (program.empty() || argument.empty() || argument[0] == '-') return false;
    for (unsigned char c : argument) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    // The argument array needs writable char pointers, which const strings do not give, so local
    // copies back it for the length of the call.
    std::string name = program;
    std::string arg = argument;
    std::vector<char*> argv = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself and does not report through errno.
    if (error != 0) {
        LogSink::Warning("Could not start " + program + ": error " + std::to_string(error));
        return false;
    }
    // Reaped off the caller's thread: the opener may wait for the program it starts.
    std::thread([pid] {
        // Without this wait the ended child would remain a zombie while this process runs.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string SystemOpener::MailLink(const MailComposer::Mail& mail) {
    // Only the address keeps "@" and "+". In subject and body "&" becomes "%26", so text cannot
    // begin another field of the link.
    return "mailto:" + Escape(mail.address, "@+") + "?subject=" + Escape(mail.subject) +
           "&body=" + Escape(mail.body);
}

bool SystemOpener::ComposeMail(const MailComposer::Mail& mail) { return Open(MailLink(mail)); }

void SystemOpener::Install() {
    UrlOpener::SetHandler([](const std::string& url) { return Open(url); });
    MailComposer::SetHandler([](const MailComposer::Mail& mail) { return ComposeMail(mail); });
}

}  // namespace town::platform
