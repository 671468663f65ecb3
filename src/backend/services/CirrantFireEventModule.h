// "fireEvent": tells the backend that something notable happened; the events of its reply go
// to the server events.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantFireEventModule : public CirrantModule {
  public:
    static constexpr const char* kName = "fireEvent";

    std::string ToString() const override { return "CirrantFireEventModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Analytics; }
    std::string ModuleName() override { return kName; }
    // {"action" : {"authToken", "name"}, "data" : the call data without "gameId" and
    // "authToken"}.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // "events", then a single "ev", go to LoadEvents; a failure reports nothing.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
