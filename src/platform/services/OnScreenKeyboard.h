// Stand-in for the device's on-screen text keyboard, driven by a script of key actions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace town::platform {

// One keyboard is open at a time: opening another closes the first. While a keyboard is open,
// each Step (the main loop calls it once a frame) applies the next scripted action to it.
// Main thread only.
class OnScreenKeyboard {
  public:
    enum class Type { Default, NumberPad };

    struct Action {
        enum class Kind {
            Type,       // appends text (a number pad takes only its digits)
            Backspace,  // removes the last character
            SetText,    // replaces the text
            Done,       // closes with the text accepted
            Cancel,     // closes with the text refused
            Wait,       // does nothing this step
        };
        Kind kind;
        std::string text;
    };

    static std::shared_ptr<OnScreenKeyboard> Open(const std::string& text,
                                                  Type type = Type::Default);
    // The keyboard opened last, none before the first Open.
    static std::shared_ptr<OnScreenKeyboard> Current();
    static void SetScript(std::vector<Action> script);
    static void Step();
    // Closes the open keyboard and drops the script.
    static void Reset();

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    Type GetType() const { return type_; }
    bool Active() const { return active_; }
    // Setting false closes the keyboard as a cancel would; true reopens a closed one.
    void SetActive(bool active);
    bool Done() const { return done_; }
    bool WasCanceled() const { return canceled_; }
    // One frame of a field of at most maxLength characters: while open the text is cut to them;
    // once done the accepted text is answered and the keyboard's text cleared. None before that.
    std::optional<std::string> TakeCapped(size_t maxLength);

  private:
    OnScreenKeyboard(std::string text, Type type) : text_(std::move(text)), type_(type) {}
    void Apply(const Action& action);

    std::string text_;
    Type type_;
    bool active_ = true;
    bool done_ = false;
    bool canceled_ = false;
};

}  // namespace town::platform
