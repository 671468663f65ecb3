// Base of the three handshake steps: plain, on the core channel, each failure ends it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantHandshakeModule : public CirrantModule {
  public:
    // The action name every step sends; the module names are not sent.
    static constexpr const char* kActionName = "handshake";
    // Prefix of the error a failed check gives.
    static constexpr const char* kFailurePrefix = "Handshake Failed: ";

    bool ShouldEncryptCall() override { return false; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    // {"data": "{\n\"action\" : {name, gameId},\n\"data\" : <callData>\n}"} on channel 0.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;

  protected:
    // Ends the handshake as failed with "Handshake Failed: " + check (code -1).
    void FailCheck(const ContextPtr& context, std::string_view check);
    // Ends the handshake as failed with the step's own error; one without text is named after
    // this step.
    void FailWith(const ContextPtr& context, const ErrorPtr& error);
    // The text of a reply entry; empty when absent.
    static std::string TextEntry(const DictionaryPtr& data, std::string_view key);
};

}  // namespace town
