// The parental gate in front of the support conversation: a birth year at least 13 years back
// opens it, anything else locks the gate for an hour, across restarts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/HelpDesk.h"
#include "session/SessionState.h"

namespace town {

class KXGUIButton;
class KXGUILabel;

namespace platform {
class OnScreenKeyboard;
}  // namespace platform

class Session::AgeGate : public Session::State {
  public:
    // The stored lock-out end; "PassedFBAgeCheck" is read through Session::IsAgeAppropriate.
    static constexpr const char* kLockoutKey = "AgeGateLockout";
    // How long a wrong answer locks the gate, in seconds.
    static constexpr int64_t kLockoutSeconds = 3600;
    // The youngest age the gate lets through, in years.
    static constexpr int32_t kMinimumAge = 13;
    // The longest year the keyboard keeps.
    static constexpr size_t kMaxInputLength = 4;

    AgeGate() : State("Session+AgeGate") {}

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    void OnUpdate(Session& session) override;

    // Judges the typed year: true lets the player through; false locks the gate (or, without a
    // gate screen, changes nothing).
    bool SubmitCheck(Session& session);

    // The stored form of a lock-out ending at the UTC ticks: the signed 64-bit number of those
    // ticks with the top bit set, the mark of a local time.
    static std::string LockoutText(int64_t utcTicks);
    // The UTC ticks of a stored lock-out's end; none for text that is no such number.
    static std::optional<int64_t> LockoutEnd(const std::string& text);

  private:
    void Back(Session& session);
    void Input(Session& session);
    void Submit(Session& session);
    void Cancel(Session& session);
    // Drops what the last visit held.
    void Forget();
    // Hides the input and its buttons and shows the refusal; only "close" stays.
    void ShowLocked();
    // The conversation's options and custom issue fields for the player now.
    static platform::HelpDesk::Options ConversationOptions(Session& session);
    // Opens the support conversation with the options built on entry.
    void OpenConversation() const;

    std::string inputString;
    std::shared_ptr<KXGUIScreen> ageGate;
    KXGUILabel* invalidAnswer = nullptr;
    KXGUILabel* inputLabel = nullptr;
    KXGUIButton* inputBox = nullptr;
    KXGUIButton* submit = nullptr;
    KXGUIButton* cancel = nullptr;
    std::shared_ptr<platform::OnScreenKeyboard> keyboard;
    KXGUIButton* closeButton = nullptr;
    bool agegateShown = false;
    // The conversation's options and custom issue fields, built on entry.
    platform::HelpDesk::Options conversationOptions_;
    // The session of the last visit that showed the gate, which the buttons act on.
    Session* session_ = nullptr;
};

}  // namespace town
