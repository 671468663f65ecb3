// The signed-in backend account of this device.
#pragma once

#include <string>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantUser.h"

namespace town {

class CirrantPlayer : public CirrantUser {
  public:
    CirrantPlayer() = default;

    // How the player signed in; Device until set.
    CirrantLoginType LoginType() const { return loginType_; }
    void SetLoginType(CirrantLoginType type) { loginType_ = type; }

    // The text under "authToken"; the empty text when absent.
    std::string AuthToken() const { return TextInfo("authToken"); }

  private:
    CirrantLoginType loginType_ = CirrantLoginType::Device;
};

}  // namespace town
