// "removeFriendship": ends a friendship with a user given by id.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRemoveFriendModule : public CirrantModule {
  public:
    static constexpr const char* kName = "removeFriendship";

    std::string ToString() const override { return "CirrantRemoveFriendModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    std::string ModuleName() override { return kName; }
    // The data part carries only the call's "userId" (nothing without one).
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // OnRemoveFriend; the friend list is not refreshed.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
