// "retrieveUnreadMessages": fetches the player's unread messages.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRetrieveMessagesModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveUnreadMessages";

    std::string ToString() const override { return "CirrantRetrieveMessagesModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    std::string ModuleName() override { return kName; }
    // The request is the action alone: {"authToken", "name"}, without a game id or data part.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // OnCheckMessages with a message per element that has a "header"; no data is a failure.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
