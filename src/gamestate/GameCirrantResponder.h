// The game's responder to the backend's session-data calls: it puts each outcome into the call's
// context and hands the context to the context's callback.
#pragma once

#include <string>

#include "backend/transport/CirrantDelegate.h"
#include "gamestate/Game.h"

namespace town {

// The context entries: "status" (the success flag), "error_message" (the CirrantError, only
// when there is one), "custom" (the reply's sessions or data, only when there are any) and, for
// a finished module, "module" (its name).
class Game::GameCirrantResponder : public CirrantDelegate {
  public:
    // Without a context callback only the line "Game: OnRequestingSessionData: No Return
    // Context" is logged.
    void OnRequestingSessionData(bool success, const ErrorPtr& error, const ArrayPtr& sessions,
                                 const DictionaryPtr& raw_data, const ContextPtr& context) override;
    // Logs "Game: OnSavingSessionData: " + True/False; the entries only with a context callback.
    void OnSavingSessionData(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                             const ContextPtr& context) override;
    // Logs "Game: OnComponentFinished: " + True/False; the entries whenever there is a context.
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override;

    std::string ToString() const override { return "GameCirrantResponder"; }
};

}  // namespace town
