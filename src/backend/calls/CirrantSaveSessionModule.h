// "saveGameSession": uploads a game session; a persistent save also records its session id in
// the player's public profile data and pushes the profile.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantSaveSessionModule : public CirrantModule {
  public:
    static constexpr const char* kName = "saveGameSession";

    std::string ToString() const override { return "CirrantSaveSessionModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    // Each call runs on its own copy of the module, which holds whether it is a persistent save.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // True without a recorded token, else while the player holds the call's token.
    bool VerifyCallStillValid(State state, const ErrorPtr& error, const ObjectPtr& userData,
                              const ObjectPtr& data) override;
    // A reply that comes after the player changed is not merged into the new player's data.
    void TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                   bool updatePlayer) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;

  private:
    bool mPersistent = false;
};

}  // namespace town
