// A tappable GUI image whose click listeners run on a tap.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gui/toolkit/KXGUIImage.h"

namespace town {

class ZN2DBody;

// The enabled and muted switches act on the touch body on the button's object; the click
// listeners are the button's own list so far.
class KXGUIButton : public KXGUIImage {
  public:
    using ClickAction = std::function<void()>;

    // The button's enabled flag.
    bool collisions = true;
    // A button that Muted never touches (a close button that stays usable on a muted screen).
    bool unmutable = false;

    KXGUIButton() = default;

    // Finds the touch body on the button's object.
    void Awake() override;

    // Appends a click listener (the button's ClickEvent).
    void AddClickEvent(ClickAction action) { clickEvents.push_back(std::move(action)); }
    // Removes every click listener.
    void ClearClickEvents() { clickEvents.clear(); }
    const std::vector<ClickAction>& ClickEvents() const { return clickEvents; }
    // Runs the listeners as a tap would, on a copy so a listener may change them.
    void MockClick();

    // The button's `enabled`: the touch body is on exactly when enabled and not muted.
    bool ButtonEnabled() const { return collisions; }
    void SetButtonEnabled(bool value);
    // An unmutable button ignores this.
    void SetMuted(bool value) override;

  private:
    void SwitchBody();

    std::weak_ptr<ZN2DBody> body;
    std::vector<ClickAction> clickEvents;
};

}  // namespace town
