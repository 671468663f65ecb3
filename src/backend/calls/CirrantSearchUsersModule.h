// "searchUsers": finds users by name, e-mail, user ids or Facebook ids.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantSearchUsersModule : public CirrantModule {
  public:
    static constexpr const char* kName = "searchUsers";

    std::string ToString() const override { return "CirrantSearchUsersModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Components; }
    std::string ModuleName() override { return kName; }
    // Found users are not the player's data: the reply is not merged.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // OnFindUser with the users of the reply; finding nobody is a failure without an error.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
