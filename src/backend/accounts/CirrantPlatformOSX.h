// The Mac desktop shim: the machine name as device id, the engine's opener for URLs and mails.
#pragma once

#include <string>

#include "backend/accounts/CirrantPlatform.h"

namespace town {

class CirrantPlatformOSX : public CirrantPlatform::CirrantPlatformDelegate {
  public:
    Text PlatformName() override { return "MacOSX"; }
    Text DeviceID() override;
    std::shared_ptr<CirrantDictionary> GenerateDeviceDictionary() override;
    bool OpenURL(const Text& url) override;
    bool SendEmail(const Text& subject, const Text& body, const Text& email) override;
    bool OpenPath(const Text& path) override;

    // Shared with the Windows shim.
    static bool OpenWithEngine(const Text& url);
    // "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body
    // form-escaped with every "+" then made "%20"; the engine opens it. False for any null.
    static bool SendMailLink(const Text& subject, const Text& body, const Text& email);
    // The system's "open" with the path; false for none or a missing file.
    static bool OpenWithSystem(const Text& path);
    static std::string FormEscape(const std::string& text);
};

}  // namespace town
