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

class BaseControlBinding : public IControlBinding {
  public:
    using SessionAction = std::function<void(Session&)>;

    // Stores what pressing runs, the optional callback run after it and the guidance token.
    void Initialize(SessionAction value, std::function<void()> after, std::string token) {
        action = std::move(value);
        callback = std::move(after);
        targetSessionActionToken = std::move(token);
    }

    const SessionAction& Action() const { return action; }
    const std::function<void()>& Callback() const { return callback; }
    const std::shared_ptr<KXGUIButton>& DynamicButton() const { return button; }
    void SetDynamicButton(std::shared_ptr<KXGUIButton> value) { button = std::move(value); }
    const std::optional<std::string>& Label() const { return label; }
    void SetLabel(std::optional<std::string> value) { label = std::move(value); }
    // "SubHud_" + the token; the owner's did is not part of it.
    std::string DecorateSessionActionId(int32_t /*ownerDid*/) const {
        return "SubHud_" + targetSessionActionToken;
    }
    const std::string& Token() const { return targetSessionActionToken; }

  protected:
    SessionAction action;
    std::shared_ptr<KXGUIButton> button;
    std::function<void()> callback;
    std::optional<std::string> label;
    std::string targetSessionActionToken;
};

}  // namespace town
