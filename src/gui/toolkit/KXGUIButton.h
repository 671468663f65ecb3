// A tappable GUI image whose click listeners run on a tap.
#pragma once

#include <functional>
#include <vector>

#include "gui/toolkit/KXGUIImage.h"

namespace town {

// So far the click listeners; the touch body and tap detection come with the touch toolkit.
class KXGUIButton : public KXGUIImage {
  public:
    using ClickAction = std::function<void()>;

    KXGUIButton() = default;

    // Appends a click listener (the button's ClickEvent).
    void AddClickEvent(ClickAction action) { clickEvents.push_back(std::move(action)); }
    // Removes every click listener.
    void ClearClickEvents() { clickEvents.clear(); }
    const std::vector<ClickAction>& ClickEvents() const { return clickEvents; }
    // Runs the listeners as a tap would, on a copy so a listener may change them.
    void MockClick();

  private:
    std::vector<ClickAction> clickEvents;
};

}  // namespace town
