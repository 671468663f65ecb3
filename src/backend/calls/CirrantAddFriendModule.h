// "requestFriendship": asks a user, by e-mail or user id, to be the player's friend; a list of
// ids goes out one request at a time.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantAddFriendModule : public CirrantModule {
  public:
    static constexpr const char* kName = "requestFriendship";
    // The context entry holding the ids still to ask.
    static constexpr const char* kPendingIdsKey = "userIds";

    std::string ToString() const override { return "CirrantAddFriendModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Components; }
    std::string ModuleName() override { return kName; }
    // A list under "userId" gives its first id to this request; the rest wait in the context.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Sends the next waiting id, or raises OnRequestFriend once and refreshes the friend list.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
