/*
 * Hands addresses, mails and paths to the desktop's openers through static helpers that need no
 * shim object, so another desktop shim can call them too. Mail text passes through FormEscape and
 * PlusAsSpace before it joins the link.
 */
#include "backend/accounts/CirrantPlatformOSX.h"

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/FileSystem.h"
#include "platform/services/SystemOpener.h"
#include "platform/services/UrlOpener.h"

namespace town {

CirrantPlatform::Text CirrantPlatformOSX::DeviceID() { return platform::DeviceFacts::Name(); }

std::shared_ptr<CirrantDictionary> CirrantPlatformOSX::GenerateDeviceDictionary() {
    // An empty dictionary, not the null pointer that the base class returns.
    return std::make_shared<CirrantDictionary>();
}

bool CirrantPlatformOSX::OpenURL(const Text& url) { return OpenWithEngine(url); }

bool CirrantPlatformOSX::SendEmail(const Text& subject, const Text& body, const Text& email) {
    return SendMailLink(subject, body, email);
}

bool CirrantPlatformOSX::OpenPath(const Text& path) { return OpenWithSystem(path); }

bool CirrantPlatformOSX::OpenWithEngine(const Text& url) {
    if (!url) return false;
    platform::UrlOpener::OpenURL(*url);
    return true;
}

std::string CirrantPlatformOSX::FormEscape(const std::string& text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a byte above 127 in a signed char would be negative and index
    // kHex out of range. The two UTF-8 bytes c3 a9 become "%c3%a9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace {

std::string PlusAsSpace(std::string text) {
    std::string out;
    // A plus in the original text is already "%2b" here, so each remaining one stands for a space:
    // "a b+c" is escaped to "a+b%2bc" and leaves as "a%20b%2bc".
    for (char c : text) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

}  // namespace

bool CirrantPlatformOSX::SendMailLink(const Text& subject, const Text& body, const Text& email) {
    if (!subject || !body || !email) return false;
    platform::UrlOpener::OpenURL("mailto:" + *email +
                                 "?subject=" + PlusAsSpace(FormEscape(*subject)) +
                                 "&body=" + PlusAsSpace(FormEscape(*body)));
    return true;
}

bool CirrantPlatformOSX::OpenWithSystem(const Text& path) {
    // The null test comes first, because the file check dereferences the path.
    if (!path || !platform::FileSystem::FileExists(*path)) return false;
    if (!platform::SystemOpener::Run("open", *path)) {
        CirrantDebug::Log("OpenPath: could not open " + *path, CirrantDebug::LogType::Error);
        return false;
    }
    return true;
}

}  // namespace town
