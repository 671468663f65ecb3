// The state that loads the own town, a step a frame.
#pragma once

#include <string>

#include "session/SessionState.h"

namespace town {

class Session::GameStarting : public Session::State {
  public:
    // Which splash the loading screen shows: none, the normal one, or the friend's town's.
    enum class SplashScreenState { None, Loading, Wendle };

    GameStarting() : State("Session+GameStarting") {}

    // Prepares the loading screen's splash; the atlases it loads come with the loading screen,
    // so for now it only remembers the choice.
    static void ResetShowSplashScreen(SplashScreenState state) { splashScreenState = state; }
    static SplashScreenState ShownSplashScreen() { return splashScreenState; }

    // Every event of a check the session starts, after the "CheckPatching" state's listener.
    virtual void PatchingEventListener(const std::string& patchingEvent, Session& session) {
        (void)patchingEvent;
        (void)session;
    }

  private:
    static inline SplashScreenState splashScreenState = SplashScreenState::None;
};

}  // namespace town
