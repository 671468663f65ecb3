// "applyInvitationCode": applies another player's invitation code, then asks its owner to be
// the player's friend.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantApplyInviteCodeModule : public CirrantModule {
  public:
    static constexpr const char* kName = "applyInvitationCode";

    std::string ToString() const override { return "CirrantApplyInviteCodeModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Components; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Reads the reply itself: OnApplyInviteCode, then a friend request to the code's owner
    // named in the data's "profile".
    bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                      const ObjectPtr& data) override;
};

}  // namespace town
