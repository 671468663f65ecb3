// The server module "finalizeMigration": an old account id to move, asked before sign-in.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

// Whether an id of the game's former account system has an account to move; its request
// names the game instead of a player.
class KXJTFinalizeMigrationModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "finalizeMigration";

    std::string ToString() const override { return "KXJTFinalizeMigrationModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
    std::string QueryActionName() override { return "customQuery2"; }
    // The library's setting at each call, not a flag the server's switches change.
    bool ShouldEncryptCall() override;
    // {"action": {"name": "customQuery2", "gameId": <game id>}, "data": {"queryService",
    // "queryParameters": callData without "authToken"}}.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
};

}  // namespace town
