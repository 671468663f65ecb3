// "saveStat" and "saveAnonymousStat": send a batch of stat entries with the player's token or
// with the game id only.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

// The envelope is written by hand: {"action" : {"name":…,"authToken":…}, "data" : {"entries"}}.
class CirrantSaveStatModule : public CirrantModule {
  public:
    static constexpr const char* kName = "saveStat";

    std::string ToString() const override { return "CirrantSaveStatModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Analytics; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // OnSaveStat(success, anonymous, error, context).
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;

  protected:
    // The action's second key and whether the log is the anonymous one.
    virtual const char* IdentityKey() const { return "authToken"; }
    virtual bool Anonymous() const { return false; }
};

class CirrantAnonymousSaveStatModule : public CirrantSaveStatModule {
  public:
    static constexpr const char* kName = "saveAnonymousStat";

    std::string ToString() const override { return "CirrantAnonymousSaveStatModule"; }
    std::string ModuleName() override { return kName; }

  protected:
    const char* IdentityKey() const override { return "gameId"; }
    bool Anonymous() const override { return true; }
};

}  // namespace town
