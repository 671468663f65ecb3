// "sendMessage": sends one message to its recipients.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantSendMessageModule : public CirrantModule {
  public:
    static constexpr const char* kName = "sendMessage";
    // The context entry that carries the message to the callback.
    static constexpr const char* kMessageKey = "message";

    std::string ToString() const override { return "CirrantSendMessageModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    std::string ModuleName() override { return kName; }
    // The data part is the message's own JSON text.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // OnSendMessage with the message that was sent.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
