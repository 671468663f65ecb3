// The base of every named game mode: entered, left and updated with the session.
#pragma once

#include "session/Session.h"

namespace town {

class Session::State {
  public:
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Once when the session changes to this state, after the previous state's OnLeave.
    virtual void OnEnter(Session& session) { (void)session; }
    // Once when the session changes away from this state.
    virtual void OnLeave(Session& session) { (void)session; }
    // Once a frame while this is the current state.
    virtual void OnUpdate(Session& session) { (void)session; }
    // Just before the game is saved as the app pauses or quits: a state holding changes it
    // records only on leaving records them now, so the save matches the live game.
    virtual void BeforeSuspendSave(Session& session) { (void)session; }

    // "Session+" and the class name: the change log shows it, and modes compare the current
    // state's text form with it.
    const char* ToString() const { return textForm_; }

  protected:
    explicit State(const char* textForm) : textForm_(textForm) {}

  private:
    const char* textForm_;
};

}  // namespace town
