// The options menu: the settings over the frozen town, the hub of the help, credits and debug
// menus, the social login, the sound and music switches and the legal pages.
#pragma once

#include <string>

#include "session/SessionState.h"

namespace town {

class Session::Options : public Session::State {
  public:
    Options() : State("Session+Options") {}

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    void OnUpdate(Session& session) override;

  private:
    // The buttons' actions, each bound with the session.
    static void Back(Session& session);
    static void MoreKesto(Session& session);
    static void ToggleSFX(Session& session);
    static void ToggleMusic(Session& session);
    static void ShowCredits(Session& session);
    static void OpenLegalPage(Session& session, const std::string& address);
    static void ShowDebug(Session& session);
    static void Parents(Session& session);
    static void Facebook(Session& session);
    // The player line, the social button and its label.
    static void FillScreen(const KXGUIScreen& screen);

    // The session of the last OnEnter, which the buttons act on.
    Session* session_ = nullptr;
};

}  // namespace town
