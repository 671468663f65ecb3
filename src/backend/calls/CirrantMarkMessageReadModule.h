// "markMessagesAsRead": marks messages, given by id, as read.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantMarkMessageReadModule : public CirrantModule {
  public:
    static constexpr const char* kName = "markMessagesAsRead";

    std::string ToString() const override { return "CirrantMarkMessageReadModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    std::string ModuleName() override { return kName; }
    // The call's "messages" go out under "messageIds".
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // OnMessageStateChanged with the reply's data.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
