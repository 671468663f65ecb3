// The real-money purchase wait: the platform's purchase started, the town running on, and the
// store's answer awaited with a time-out that each progress report restarts.
#pragma once

#include <string>

#include "services/store/RmtStore.h"
#include "session/SessionState.h"

namespace town {

class KXGUIEvent;

// Granting the bought currency is the store's work; this mode only waits and tells the player
// when the purchase failed or took too long. Every way out leaves no store handler subscribed.
class Session::InAppPurchasing : public Session::State {
  public:
    InAppPurchasing();

    // Camera input off, the flags and texts reset, the store's handlers on, the purchase started.
    void OnEnter(Session& session) override;
    // The product forgotten, the handlers off, camera input back.
    void OnLeave(Session& session) override;
    // The world runs on; then an error, a cancel, a validated purchase, the waiting notice or
    // the time-out, the first that applies.
    void OnUpdate(Session& session) override;
    void HandleKXGUIEvent(KXGUIEvent& event, Session& session);

    // The store's events.
    void OnPurchaseUpdate(RmtStore& sender, const RmtStore::StoreEventArgs& args);
    void OnPurchaseResponse(RmtStore& sender, const RmtStore::StoreEventArgs& args);
    void OnPurchaseError(RmtStore& sender, const RmtStore::StoreEventArgs& args);
    // A deferred purchase changes nothing here; not subscribed.
    void OnPurchaseDefered(RmtStore& sender, const RmtStore::StoreEventArgs& args);

    bool receivedProduct = false;
    bool receivedError = false;
    bool canceledTransaction = false;
    // Seconds waited since entry or the last progress report, on the frame clock.
    float elapsedTime = 0.0f;
    std::string errorTitle;
    std::string errorMessage;

  private:
    void Subscribe(RmtStore& store);
    void Unsubscribe();

    RmtStore::StoreEventHandler updateHandler_;
    RmtStore::StoreEventHandler responseHandler_;
    RmtStore::StoreEventHandler errorHandler_;
    // The store the handlers were added to; they come off it even when the game has changed.
    std::weak_ptr<RmtStore> subscribed_;
    bool noticeShown_ = false;
};

}  // namespace town
