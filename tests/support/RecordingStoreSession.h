// A store's session answer for tests without a session: it hands out one store, records the
// states asked for and the monitor restarts, and keeps the native message handlers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "services/store/RmtStore.h"
#include "services/store/StoreSessionService.h"

namespace town::test {

class RecordingStoreSession : public StoreSessionService {
  public:
    RmtStore* store = nullptr;
    ResourceManager* resources = nullptr;
    KXAnalytics* analytics = nullptr;
    std::string playerId = "player-1";
    DictPtr gameState = Dictionary::Create();
    std::vector<std::string> states;
    int monitorRestarts = 0;
    std::map<std::string, MessageHandler> handlers;

    RmtStore* StoreOf(Session&) override { return store; }
    Game* GameOf(Session&) override { return nullptr; }
    ResourceManager* ResourcesOf(Session&) override { return resources; }
    std::string PlayerIdOf(Session&) override { return playerId; }
    void LockedGameStateChange(Session&, const GamestateWriter& writer) override {
        writer(gameState);
    }
    void RestartTransactionMonitor(Session&) override { ++monitorRestarts; }
    void RegisterExternalCallback(Session&, const std::string& requestId,
                                  MessageHandler handler) override {
        handlers[requestId] = std::move(handler);
    }
    void UnregisterExternalCallback(Session&, const std::string& requestId) override {
        handlers.erase(requestId);
    }
    void ChangeState(Session&, const std::string& state) override { states.push_back(state); }
    KXAnalytics* AnalyticsOf(Session&) override { return analytics; }
};

}  // namespace town::test
