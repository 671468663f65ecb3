// The state that loads the own town, a step a frame, and the start-up loading screen every
// start-up and reload state shows.
#pragma once

#include <memory>
#include <string>

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;
class KXGUIScreen;

class Session::GameStarting : public Session::State {
  public:
    // Which splash the loading screen shows: the normal one, the friend's town's, or none.
    enum class SplashScreenState { Loading = 0, Wendle = 1, None = 2 };

    // The mailbox keys of the loading screen and of its privacy-policy button.
    static constexpr const char* kStartingProgressKey = "starting_progress";
    static constexpr const char* kVisitStartingProgressKey = "visit_starting_progress";
    static constexpr const char* kPolicyButtonKey = "policy_button";

    GameStarting() : State("Session+GameStarting") {}

    // Pushes and returns the start-up loading screen: the friend-town form while in or just back
    // from a friend's town, posted under startingProgress; with changeInitState the session is
    // marked not initialised. A missing element is a null-reference error.
    static std::shared_ptr<KXGUIScreen> CreateLoadingScreen(Session& session, bool makeLoadingBar,
                                                            const std::string& startingProgress,
                                                            bool changeInitState);
    // Loads and unloads the splash atlases of the main GUI view for the state.
    static void ResetShowSplashScreen(SplashScreenState state);
    // The state the splash atlases were last set for.
    static SplashScreenState ShownSplashScreen() { return splashScreenState; }
    // Unloads the save-choice screen's atlas "SaveGameUI" from the main GUI view.
    static void UnloadSaveGameAtlas();
    // The loading screen's unconsumed touches: nothing to do.
    static void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);

    // Every event of a check the session starts, after the "CheckPatching" state's listener.
    virtual void PatchingEventListener(const std::string& patchingEvent, Session& session) {
        (void)patchingEvent;
        (void)session;
    }

  private:
    static inline SplashScreenState splashScreenState = SplashScreenState::None;
};

}  // namespace town
