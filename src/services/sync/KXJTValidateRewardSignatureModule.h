// The server module "validateRewardSignature": the server's check of a rewarded ad's signature.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTValidateRewardSignatureModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "validateRewardSignature";

    std::string ToString() const override { return "KXJTValidateRewardSignatureModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
