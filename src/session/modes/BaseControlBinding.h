// The base of the buttons a selected world object offers: what pressing runs, the label and the
// guidance id of the button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "session/modes/IControlBinding.h"

namespace town {

class KXGUIButton;
class Session;
class Simulated;

class BaseControlBinding : public IControlBinding {
  public:
    // Stores what pressing runs, the optional callback run after it and the guidance token.
    void Initialize(SessionAction value, std::function<void()> after, std::string token) {
        action = std::move(value);
        callback = std::move(after);
        targetSessionActionToken = std::move(token);
    }

    const SessionAction& Action() const override { return action; }
    const std::shared_ptr<KXGUIButton>& DynamicButton() const { return button; }
    void SetDynamicButton(std::shared_ptr<KXGUIButton> value) override {
        button = std::move(value);
    }
    const std::function<void()>& Callback() const { return callback; }
    const std::optional<std::string>& Label() const override { return label; }
    void SetLabel(std::optional<std::string> value) override { label = std::move(value); }
    // "SubHud_" + the token; the owner's did is not part of it.
    std::string DecorateSessionActionId(uint32_t ownerDid) const override;
    // Most buttons never change their look.
    void DynamicUpdate(Session& session) override { (void)session; }
    const std::string& Token() const { return targetSessionActionToken; }

  protected:
    // The press of a control made for an object: runs click with the session while the object
    // still exists. The control holds the object weakly, since the object holds its controls
    // (a strong hold would keep both alive for ever).
    static SessionAction WhileAlive(Simulated& object, SessionAction click);
    // Runs the mode's action posted under the key and posts it back for the next press;
    // nothing when none is posted. Anything but an action there is an InvalidCastException.
    static void RunPostedCallback(Session& session, const std::string& key);

    SessionAction action;
    std::shared_ptr<KXGUIButton> button;
    std::function<void()> callback;
    std::optional<std::string> label;
    std::string targetSessionActionToken;
};

}  // namespace town
