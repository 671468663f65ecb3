// "retrieveInvitationCode": asks for the player's invitation code.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantGenerateInviteCodeModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveInvitationCode";

    std::string ToString() const override { return "CirrantGenerateInviteCodeModule"; }
    std::string ModuleName() override { return kName; }
    // OnRetrieveInvitationCode with the data's "invitationCode".
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
