/*
 * Simulates a text keyboard: Open creates the current one, and each Step takes one scripted action
 * and applies it. The current keyboard and the script live in one unlocked shared state. Callers
 * hold keyboards by shared pointer, so one that has been replaced can still be asked how it ended.
 */
#include "platform/services/OnScreenKeyboard.h"

#include <deque>

namespace town::platform {

namespace {

struct State {
    std::shared_ptr<OnScreenKeyboard> current;
    std::deque<OnScreenKeyboard::Action> script;
};

State& Store() {
    static State state;
    return state;
}

// Drops a last UTF-8 character, continuation bytes included.
void PopCharacter(std::string& text) {
    // Continuation bytes have the form 10xxxxxx, which the mask tests. For an é, stored as C3 A9,
    // the loop drops A9 and the line after it drops C3.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        text.pop_back();
    }
    if (!text.empty()) text.pop_back();
}

}  // namespace

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Open(const std::string& text, Type type) {
    auto& state = Store();
    // Whoever still holds the previous keyboard sees it as done and cancelled.
    if (state.current && state.current->active_) state.current->SetActive(false);
    // The constructor is private, so std::make_shared could not reach it.
    state.current.reset(new OnScreenKeyboard(text, type));
    return state.current;
}

std::shared_ptr<OnScreenKeyboard> OnScreenKeyboard::Current() { return Store().current; }

void OnScreenKeyboard::SetScript(std::vector<Action> script) {
    Store().script.assign(script.begin(), script.end());
}

std::optional<std::string> OnScreenKeyboard::TakeCapped(size_t maxLength) {
    if (active_ && text_.size() > maxLength) text_.resize(maxLength);
    if (!done_) return std::nullopt;
    std::string accepted = std::move(text_);
    // A moved-from string has unspecified content, so it is emptied explicitly. done_ stays set,
    // so asking again gives an empty text, not none.
    text_.clear();
    return accepted;
}

void OnScreenKeyboard::Step() {
    auto& state = Store();
    // With no open keyboard the script is left untouched, and its next action waits for the next
    // Open.
    if (!state.current || !state.current->active_ || state.script.empty()) return;
    Action action = state.script.front();
    state.script.pop_front();
    state.current->Apply(action);
}

void OnScreenKeyboard::Reset() {
    auto& state = Store();
    if (state.current && state.current->active_) state.current->SetActive(false);
    state.current.reset();
    state.script.clear();
}

void OnScreenKeyboard::SetActive(bool active) {
    // Makes a repeated close harmless: after Done the keyboard is already inactive, so setting
    // false does not turn the accepted text into a cancel.
    if (active == active_) return;
    active_ = active;
    if (active) {
        done_ = false;
        canceled_ = false;
    } else if (!done_) {
        done_ = true;
        canceled_ = true;
    }
}

void OnScreenKeyboard::Apply(const Action& action) {
    switch (action.kind) {
        case Action::Kind::Type:
            for (char c : action.text) {
                // A number pad given "1a2" appends "12". The filter covers typing alone; SetText
                // replaces the text unfiltered.
                if (type_ != Type::NumberPad || (c >= '0' && c <= '9')) text_ += c;
            }
            break;
        case Action::Kind::Backspace:
            PopCharacter(text_);
            break;
        case Action::Kind::SetText:
            text_ = action.text;
            break;
        case Action::Kind::Done:
            // Sets the flags directly because SetActive(false) would mark the keyboard as
            // cancelled.
            done_ = true;
            active_ = false;
            break;
        case Action::Kind::Cancel:
            SetActive(false);
            break;
        case Action::Kind::Wait:
            break;
    }
}

}  // namespace town::platform
