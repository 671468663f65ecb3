// The community event mode: the event screen over the frozen town, its buy request turned into a
// premium spend, the world and the events running underneath.
#pragma once

#include <memory>

#include "backend/services/CirrantCommunityEvent.h"
#include "session/SessionState.h"

namespace town {

class CommunityEvent;

class Session::CommunityEventSession : public Session::State {
  public:
    CommunityEventSession() : State("Session+CommunityEventSession") {}

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    void OnUpdate(Session& session) override;
    // Touches no GUI element takes are dropped.
    void HandleKXGUIEvent(KXGUIEvent& event, Session& session);

    // The screen's buy request: bought at once when the value is held, else priced and confirmed.
    static void HandlePurchase(Session& session, CommunityEvent* pEvent,
                               const std::shared_ptr<CirrantCommunityEvent>& pCirrantEvent,
                               const std::shared_ptr<CirrantCommunityEvent::Reward>& pReward);
    // Back from the spend: to the event while one is active; else to play, the visit ended.
    static void ReturnFromSpend(Session& session);
};

}  // namespace town
