// A tappable GUI image whose clicks also feed the quest system and analytics.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUIImage.h"

namespace town {

class Session;
class TapButton;
class ZN2DBody;

// The click listeners live on the tap button's TapEvent. The first listener added inside a
// screen of a live game brings the quest hook (a "bt" record of the tap) and, for a tagged
// button, the analytics hook after it. The enabled and muted switches act on the touch body.
class KXGUIButton : public KXGUIImage {
  public:
    using ClickListener = EventDispatcher<>::ListenerType;
    using ClickAction = std::function<void()>;

    // The button's enabled flag.
    bool collisions = true;
    // A button that Muted never touches (a close button that stays usable on a muted screen).
    bool unmutable = false;
    // When not empty, taps are reported to analytics under this tag (read at tap time).
    std::string analyticsTag;
    // The hooks once added; absent when not (yet) added.
    ClickListener QuestConditionAction;
    ClickListener AnalyticsAction;

    KXGUIButton() = default;

    // Finds the tap button and the touch body on the button's object.
    void Awake() override;

    // The touch body and the tap button on the button's object; null when it has none.
    ZN2DBody* body();
    TapButton* button();
    // Binds the body and tap button a button built in code adds to its object.
    void BindBodyAndButton(const std::shared_ptr<ZN2DBody>& touch,
                           const std::shared_ptr<TapButton>& tap);

    // ClickEvent add: the listener joins TapEvent (never twice), then the quest and analytics
    // hooks are tried. Without a tap button nothing is added.
    void AddClickEvent(const ClickListener& listener);
    // A callable without identity is added under a fresh key; the returned listener removes it.
    ClickListener AddClickEvent(ClickAction action);
    // ClickEvent remove.
    void RemoveClickEvent(const ClickListener& listener);
    // Drops every listener and forgets both hooks, so the next listener adds them again.
    void ClearClickEvents();
    // The listeners in firing order; empty without a tap button.
    std::vector<ClickListener> ClickEvents() const;
    // Fires TapEvent directly, past the tap button's cool-down; a button whose guidance tap
    // means something else overrides it.
    virtual void MockClick();

    void AddQuestConditionToButton();
    void AddAnalyticsToButton();
    void RemoveQuestConditionFromButton();
    void RemoveAnalyticsFromButton();

    // sprite.ResetSize(); the new size.
    platform::Vector2 ResetSize();

    // The button's `enabled`: the touch body is on exactly when enabled and not muted.
    bool ButtonEnabled() const { return collisions; }
    void SetButtonEnabled(bool value);
    // An unmutable button ignores this.
    void SetMuted(bool value) override;

  protected:
    // The session of the nearest screen at or above the button's node; null when there is none
    // or that screen has no session.
    Session* EnclosingSession();

  private:
    // The enclosing screen's session when it has a game with a simulation; else null.
    Session* LiveSession();
    void SwitchBody();

    std::weak_ptr<ZN2DBody> body_;
    std::weak_ptr<TapButton> button_;
    // The key of the next callable added without identity.
    int nextActionKey_ = 0;
};

}  // namespace town
