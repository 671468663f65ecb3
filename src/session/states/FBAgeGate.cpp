/*
 * Asks for a birth year, compares it with the device's local year and stores the outcome in the
 * preferences. A tap on the input box opens the number pad, OnUpdate polls the pad and copies its
 * finished text into inputString, and the submit button runs SubmitCheck on that string. An
 * unusable year keeps the gate open, while a usable one, passed or not, is saved and leads to the
 * session's next state.
 */
#include "session/states/FBAgeGate.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/DateTime.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/services/Clock.h"
#include "platform/services/OnScreenKeyboard.h"
#include "platform/services/Preferences.h"
#include "platform/services/TimeZone.h"
#include "presentation/KXCamera.h"

namespace town {

namespace {

constexpr const char* kPassedKey = "PassedFBAgeCheck";
constexpr const char* kShowKey = "ShowFBAgeGate";
constexpr size_t kMaxYearLength = 4;
// Years up to this one are refused as no birth year.
constexpr int64_t kEarliestYear = 1900;

// The device's local calendar year, from the injectable clock and time zone.
int LocalYear() {
    // The offset is looked up for this very instant and added before the year is taken. At 23:30
    // UTC on 31 December 2023 with an offset of one hour, the result is 2024.
    const int64_t utc = platform::Clock::UnixSeconds();
    const int64_t local = utc + platform::TimeZone::OffsetAt(utc);
    return DateTime(DateTime::UnixEpochTicks + local * DateTime::TicksPerSecond).Year();
}

// The result is a view into the caller's text, which must outlive it. Blank text returns early,
// because substr with npos as its start would throw.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole trimmed text as a number; none for anything else.
std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing must reach the end of the text: "200a" stops at the letter and gives none, as do
    // empty text and a number too large for 64 bits.
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

template <typename T>
std::shared_ptr<T> Child(const KXGUIScreen& screen, std::string_view name) {
    // Null when the child is missing or of another type, so users of the result test it first.
    return std::dynamic_pointer_cast<T>(screen.FindChild(name));
}

}  // namespace

void Session::FBAgeGate::OnEnter(Session& session) {
    // Set again on each entry, before the dialog is made, because the button handlers read it when
    // tapped.
    currentSession = &session;
    // The screen is cached with its first handlers, so they reach the session through the state.
    ageGate = KXUIBuilder::MakeAndPushFBAgeGateDialog(
        nullptr, [this] { SubmitCheck(*currentSession); },
        [this] {
            GUISessionHooks::Play(currentSession->TheSoundEffectManager, "Accept");
            currentSession->ChangeState(currentSession->NextState);
        },
        [this] {
            GUISessionHooks::Play(currentSession->TheSoundEffectManager, "Accept");
            OpenKeyboard();
        },
        true);
    if (ageGate) {
        inputLabel = Child<KXGUILabel>(*ageGate, "input_label");
        invalidAnswer = Child<KXGUILabel>(*ageGate, "invalid_answer");
        inputBox = Child<KXGUIButton>(*ageGate, "input_box");
        submit = Child<KXGUIButton>(*ageGate, "submit");
        cancel = Child<KXGUIButton>(*ageGate, "cancel");
        if (cancel) cancel->SetActive(false);
        // The cached screen may still show the error of an earlier visit, so it is hidden again
        // here.
        if (invalidAnswer) invalidAnswer->SetActive(false);
    }
    if (session.TheCamera) session.TheCamera->TurnOnScreenBuffer();
}

void Session::FBAgeGate::OpenKeyboard() {
    keyboard =
        platform::OnScreenKeyboard::Open(inputString, platform::OnScreenKeyboard::Type::NumberPad);
}

void Session::FBAgeGate::OnUpdate(Session& session) {
    (void)session;
    if (!keyboard) return;
    // While the pad is still in use there is no value and it is polled again next frame. Once the
    // text is taken the pad is dropped, so the same input is not read twice.
    if (std::optional<std::string> year = keyboard->TakeCapped(kMaxYearLength)) {
        inputString = std::move(*year);
        if (inputLabel) inputLabel->SetText(inputString);
        keyboard.reset();
    }
}

void Session::FBAgeGate::ClearInput() {
    inputString.clear();
    if (inputLabel) inputLabel->SetText("");
}

void Session::FBAgeGate::DisplayError() {
    if (invalidAnswer) invalidAnswer->SetActive(true);
}

bool Session::FBAgeGate::SubmitCheck(Session& session) {
    if (invalidAnswer) invalidAnswer->SetActive(false);
    const std::string_view trimmed = Trimmed(inputString);
    // Text under four characters is not parsed at all, so "99" counts as invalid and not as the
    // year 99.
    const std::optional<int64_t> year =
        trimmed.size() > 3 ? WholeNumber(trimmed) : std::optional<int64_t>();
    // The bound itself is refused: 1900 is invalid, 1901 is accepted. The state stays open for
    // another try, and kShowKey is left as it was because no usable answer was given.
    if (!year || *year <= kEarliestYear) {
        DisplayError();
        inputString.clear();
        platform::Preferences::SetInt(kPassedKey, 0);
        return false;
    }
    // Only years are compared, not months or days. In 2024 the limit is 2024 - 13 = 2011, so 2011
    // passes and 2012 does not. A year in the future is no invalid entry here but simply fails.
    const bool passed = *year <= LocalYear() - kMinimumAge;
    if (invalidAnswer) invalidAnswer->SetActive(false);
    ClearInput();
    platform::Preferences::SetInt(kShowKey, 1);
    // Both outcomes are stored before the save, so the answer survives a restart.
    platform::Preferences::SetInt(kPassedKey, passed ? 1 : 0);
    platform::Preferences::Save();
    if (passed) GUISessionHooks::Play(session.TheSoundEffectManager, "Accept");
    // Passed or not, the same next state is requested; the stored flag and the return value tell
    // the outcomes apart.
    session.ChangeState(session.NextState);
    return passed;
}

void Session::FBAgeGate::OnLeave(Session& session) {
    ClearInput();
    GUISessionHooks::Play(session.TheSoundEffectManager, "CloseMenu");
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
    // The pad can still be open if the state is left before typing is finished, so it is closed
    // before its handle is dropped.
    if (keyboard && keyboard->Active()) keyboard->SetActive(false);
    keyboard.reset();
}

}  // namespace town
