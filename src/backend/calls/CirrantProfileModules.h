// The profile and password actions: fetch and update a profile, change, reset and renew a
// password. Each is one module with its own request text and callback.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

// "retrieveUserProfile": the player's own profile (merged into the player) or another user's.
class CirrantRetrieveUserProfileModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveUserProfile";

    std::string ToString() const override { return "CirrantRetrieveUserProfileModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    bool VerifyCallStillValid(State state, const ErrorPtr& error, const ObjectPtr& userData,
                              const ObjectPtr& data) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

// "updateUserProfile": profile fields and the "custom" data; the reply is merged into the
// player while the call still belongs to the player.
class CirrantUpdateUserModule : public CirrantModule {
  public:
    static constexpr const char* kName = "updateUserProfile";

    std::string ToString() const override { return "CirrantUpdateUserModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    bool VerifyCallStillValid(State state, const ErrorPtr& error, const ObjectPtr& userData,
                              const ObjectPtr& data) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

// "changeUserPassword": on success the new password becomes the stored one.
class CirrantChangePasswordModule : public CirrantModule {
  public:
    static constexpr const char* kName = "changeUserPassword";

    std::string ToString() const override { return "CirrantChangePasswordModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

// "resetUserPassword" and "renewUserPassword": the two steps of a reset by e-mail; neither
// carries an auth token.
class CirrantResetPasswordModule : public CirrantModule {
  public:
    static constexpr const char* kName = "resetUserPassword";

    std::string ToString() const override { return "CirrantResetPasswordModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

class CirrantRenewPasswordModule : public CirrantResetPasswordModule {
  public:
    static constexpr const char* kName = "renewUserPassword";

    std::string ToString() const override { return "CirrantRenewPasswordModule"; }
    std::string ModuleName() override { return kName; }
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
