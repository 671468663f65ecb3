// The friend-town retrieval's backend callbacks: the friend's session id, then that session's
// saved game, each outcome put into the call's context for GameRetrieved.
#pragma once

#include <string>

#include "backend/transport/CirrantDelegate.h"
#include "session/states/VisitGameStarting.h"

namespace town {

// The context entries: "success" (the outcome) and, once a session came back, "game_session"
// (the first one).
class Session::VisitGameStarting::VisitFriendCirrantDelegate : public CirrantDelegate {
  public:
    static constexpr const char* kModule = "retrieveSessionFromUser";

    // Only for the retrieval's module: a failure ends the retrieval at once, a success asks for
    // the session it names.
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override;
    // Success needs no error and at least one session.
    void OnRequestingSessionData(bool success, const ErrorPtr& error, const ArrayPtr& sessions,
                                 const DictionaryPtr& raw_data, const ContextPtr& context) override;

    std::string ToString() const override { return "VisitFriendCirrantDelegate"; }
};

}  // namespace town
