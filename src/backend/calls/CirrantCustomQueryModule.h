// Base of the server actions the game adds itself: each goes out as a "customQuery" naming its
// own service, and its result arrives as OnComponentFinished under that name.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantCustomQueryModule : public CirrantModule {
  public:
    std::string ToString() const override { return "CirrantCustomQueryModule"; }

    // The service the query names; a derived module must give one.
    virtual std::string CustomCirrantModuleName() { return std::string(); }
    // The action the request carries.
    virtual std::string QueryActionName() { return "customQuery"; }

    int32_t ModuleChannel() override { return 2; }
    // Registered and called under its service name.
    std::string ModuleName() override { return CustomCirrantModuleName(); }
    // {"queryService": name, "queryParameters": callData without "authToken" and "gameId"}.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    bool BuildEncryptedCall(const DictionaryPtr& callData) override;
    // Reads the reply itself: the server time and settings are taken, the player's data is not
    // touched.
    bool Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                      const ObjectPtr& data) override;
    // OnComponentFinished; a failure, or a reply without data, carries an empty dictionary.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;

    // Queues an already built form on this module's channel with its reply handler.
    void PostCallData(const DictionaryPtr& parameters, const ContextPtr& context);
};

}  // namespace town
