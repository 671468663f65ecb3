// "loginUser": signs a player in with a user name and password or a platform id.
#pragma once

#include <string>

#include "backend/core/CirrantUserActionModule.h"

namespace town {

// Each call runs on a copy of the registered module that keeps that call's user name and
// password, so overlapping logins each store their own credentials.
class CirrantLoginUserModule : public CirrantUserActionModule {
  public:
    static constexpr const char* kName = "loginUser";
    // Call-data entry (taken out before sending): whether the saved credentials were good
    // before this login; a login that fails for a transport fault puts that back.
    static constexpr const char* kPriorValidKey = "tpriorValid";

    std::string ToString() const override { return "CirrantLoginUserModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    bool Web_Callback_Handler(State state, const ErrorPtr& error, const ObjectPtr& userData,
                              const ObjectPtr& data, bool updatePlayer) override;
    // The reply's data with "tag" and "password" as sent becomes the player's user data.
    void TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                   bool updatePlayer) override;
    // OnAuthorize; on success the credentials are marked good first.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;

    // The user name and password of this call; cleared once its reply is handled.
    std::string userTag;
    std::string userPassword;

  private:
    bool priorValid = false;
    bool transportFault = false;
};

}  // namespace town
