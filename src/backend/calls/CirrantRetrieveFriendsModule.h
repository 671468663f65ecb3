// "retrieveFriendsList": fetches the friend list page by page into the call's context, then
// stores it as the player's friends.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRetrieveFriendsModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveFriendsList";
    // The context entry that gathers the friends of the pages so far.
    static constexpr const char* kFriendListKey = "_FriendList";

    std::string ToString() const override { return "CirrantRetrieveFriendsModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Reads each page itself (deciphered as every reply is) and asks for the next page while
    // the server counts more friends than arrived.
    bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                      const ObjectPtr& data) override;
};

}  // namespace town
