/*
 * Keeps a list of labelled actions and runs them from a tap or by label. The drawer is registered
 * only between OnEnable and OnDisable, while Press works at any time.
 */
#include "services/store/DeveloperPanel.h"

#include <utility>

#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/Screen.h"

namespace town {

// With duplicate labels only the first one added runs.
bool DeveloperPanel::Press(const std::string& label) {
    for (const Button& button : buttons_) {
        if (button.label != label) continue;
        button.action();
        return true;
    }
    return false;
}

platform::Rect DeveloperPanel::ButtonRect(int32_t index, int32_t screenWidth,
                                          int32_t screenHeight) {
    // Both sides must be under 800: 720 x 480 gets small buttons, 1280 x 720 large ones. Button 2
    // then starts at y = 105 or 185.
    const bool small = screenWidth < 800 && screenHeight < 800;
    const float width = small ? 160.0f : 320.0f;
    const float height = small ? 40.0f : 80.0f;
    return platform::Rect(5.0f, 5.0f + static_cast<float>(index) * (height + 10.0f), width, height);
}

void DeveloperPanel::OnEnable() {
    drawer_ = platform::ImmediateGUI::Add([this] {
        for (size_t i = 0; i < buttons_.size(); ++i) {
            const platform::Rect rect = ButtonRect(
                static_cast<int32_t>(i), platform::Screen::width(), platform::Screen::height());
            if (platform::ImmediateGUI::Button(rect)) buttons_[i].action();
        }
    });
}

void DeveloperPanel::OnDisable() {
    if (drawer_ >= 0) platform::ImmediateGUI::Remove(drawer_);
    // -1 means no drawer, so a second disable removes nothing.
    drawer_ = -1;
}

void DeveloperPanel::AddButton(std::string label, std::function<void()> action) {
    buttons_.push_back(Button{std::move(label), std::move(action)});
}

}  // namespace town
