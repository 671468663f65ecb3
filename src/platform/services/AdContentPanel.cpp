/*
 * Shows one line of text in a framed box through the immediate-mode GUI. Show stores the text and
 * registers a drawing pass, which picks the text up on each run until Hide clears it and removes
 * the pass. The calls and the pass share one state behind a mutex, which is held only to read or
 * change that state, not while drawing. A tap goes through AdService::DismissPanel, which clears
 * the service's record of the panel and then calls Hide.
 */
#include "platform/services/AdContentPanel.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/Screen.h"
#include "platform/services/AdService.h"

namespace town::platform {

namespace {

constexpr Color kField(40 / 255.0f, 48 / 255.0f, 64 / 255.0f, 235 / 255.0f);
constexpr Color kInk(250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 1.0f);

struct PanelState {
    std::mutex mutex;
    // Shared with the pass, which takes it each frame without copying the text.
    std::shared_ptr<const std::string> text;
    // The registration to hand back to ImmediateGUI::Remove; 0 means none.
    int drawer = 0;
};

PanelState& State() {
    static PanelState state;
    return state;
}

// The immediate-mode pass: the framed label centred on the screen; a tap on it closes it.
void Draw() {
    std::shared_ptr<const std::string> text;
    {
        // Held only to take the pointer. A tap below ends in Hide, which locks this same mutex, so
        // holding it while drawing would deadlock.
        std::lock_guard lock(State().mutex);
        text = State().text;
    }
    if (!text) return;
    const Rect rect = AdContentPanel::Frame(*text, Screen::width(), Screen::height());
    constexpr float kFrame = AdContentPanel::kFrame;
    // The frame is the part of this rectangle left visible around the smaller one drawn over it: 3
    // pixels on each side, so a 240 wide panel has a field 234 wide.
    ImmediateGUI::DrawRect(rect, kInk);
    ImmediateGUI::DrawRect(
        Rect(rect.x + kFrame, rect.y + kFrame, rect.width - 2 * kFrame, rect.height - 2 * kFrame),
        kField);
    ImmediateGUI::Label(rect, *text, AdContentPanel::kFontSize, kInk,
                        ImmediateGUI::TextAnchor::MiddleCenter);
    if (ImmediateGUI::Button(rect)) AdService::DismissPanel();
}

}  // namespace

Rect AdContentPanel::Frame(std::string_view text, int32_t screenWidth, int32_t screenHeight) {
    // A glyph is five dots and one of space wide, seven high.
    const float dot = static_cast<float>(std::max(1, kFontSize / ImmediateGUI::kGlyphCell));
    // With dots of 3 pixels, 10 characters need 180 + 32 = 212 and get the minimum 240, while 20
    // characters give 392. The height is 21 + 32 = 53.
    const float width =
        std::max(kMinimumWidth, static_cast<float>(text.size()) * 6 * dot + 2 * kPadding);
    const float height = 7 * dot + 2 * kPadding;
    return Rect((static_cast<float>(screenWidth) - width) / 2,
                (static_cast<float>(screenHeight) - height) / 2, width, height);
}

void AdContentPanel::Show(std::string_view scope) {
    std::string text(scope);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::lock_guard lock(State().mutex);
    // A new string replaces the old one instead of changing it, so a pass that is drawing keeps
    // its own text intact.
    State().text = std::make_shared<const std::string>(std::move(text));
    // Registers once; another Show while the panel is up only swaps the text.
    if (State().drawer == 0) State().drawer = ImmediateGUI::Add(&Draw);
}

void AdContentPanel::Hide() {
    int drawer = 0;
    {
        std::lock_guard lock(State().mutex);
        State().text.reset();
        // Taken and zeroed under the lock, so a second Hide finds 0 and doesn't remove the same
        // pass again.
        drawer = std::exchange(State().drawer, 0);
    }
    if (drawer != 0) ImmediateGUI::Remove(drawer);
}

std::string AdContentPanel::Text() {
    std::lock_guard lock(State().mutex);
    return State().text ? *State().text : std::string();
}

}  // namespace town::platform
