// The age check by birth year in front of the social login; its outcome is kept in the player
// preferences.
#pragma once

#include <memory>
#include <string>

#include "session/SessionState.h"

namespace town {

class KXGUIButton;
class KXGUILabel;
class KXGUIScreen;

namespace platform {
class OnScreenKeyboard;
}

// "PassedFBAgeCheck" is 1 when passed and 0 otherwise, "ShowFBAgeGate" 1 once answered; both are
// written before the preferences are saved, so neither is lost. After an answer the state named
// in Session::NextState is requested.
class Session::FBAgeGate : public Session::State {
  public:
    // The youngest age the check lets through, by year.
    static constexpr int kMinimumAge = 13;

    FBAgeGate() : State("Session+FBAgeGate") {}

    // Pushes the gate over the frozen world view; "cancel" and "invalid_answer" start hidden.
    void OnEnter(Session& session) override;
    // Keeps the number pad at four characters and takes its text once it is done.
    void OnUpdate(Session& session) override;
    // Empties the input, unfreezes the world view and closes the number pad.
    void OnLeave(Session& session) override;

    // Checks the typed year: true when it passes.
    bool SubmitCheck(Session& session);
    // Shows the invalid-answer text.
    void DisplayError();

    // The year typed so far.
    const std::string& InputString() const { return inputString; }

  private:
    // The input box: opens the number pad with the current input.
    void OpenKeyboard();
    // The input and its label emptied.
    void ClearInput();

    Session* currentSession = nullptr;
    std::string inputString;
    std::shared_ptr<KXGUIScreen> ageGate;
    std::shared_ptr<KXGUILabel> inputLabel;
    std::shared_ptr<KXGUILabel> invalidAnswer;
    std::shared_ptr<KXGUIButton> inputBox;
    std::shared_ptr<KXGUIButton> submit;
    std::shared_ptr<KXGUIButton> cancel;
    std::shared_ptr<platform::OnScreenKeyboard> keyboard;
};

}  // namespace town
