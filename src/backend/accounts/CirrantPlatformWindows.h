// The Windows desktop shim: as the Mac one, under its own name.
#pragma once

#include "backend/accounts/CirrantPlatformOSX.h"

namespace town {

class CirrantPlatformWindows : public CirrantPlatform::CirrantPlatformDelegate {
  public:
    Text PlatformName() override { return "Windows"; }
    Text DeviceID() override;
    std::shared_ptr<CirrantDictionary> GenerateDeviceDictionary() override;
    bool OpenURL(const Text& url) override { return CirrantPlatformOSX::OpenWithEngine(url); }
    bool SendEmail(const Text& subject, const Text& body, const Text& email) override {
        return CirrantPlatformOSX::SendMailLink(subject, body, email);
    }
    bool OpenPath(const Text& path) override { return CirrantPlatformOSX::OpenWithSystem(path); }
};

}  // namespace town
