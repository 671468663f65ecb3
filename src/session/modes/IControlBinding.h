// One button binding of a selected world object on the interaction strip: what pressing runs,
// the button that shows it, its label, its guidance id and its per-frame refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace town {

class KXGUIButton;
class Session;

// World objects make and stack the bindings; the play modes' strip shows and runs them.
class IControlBinding {
  public:
    // The operation a press runs, with the session.
    using SessionAction = std::function<void(Session&)>;

    virtual ~IControlBinding() = default;

    virtual const SessionAction& Action() const = 0;
    // The strip's button that shows this control; set again by each strip that shows it.
    virtual void SetDynamicButton(std::shared_ptr<KXGUIButton> button) = 0;
    // The text on the button's "label" child; none shows no label.
    virtual const std::optional<std::string>& Label() const = 0;
    virtual void SetLabel(std::optional<std::string> value) = 0;
    // The guidance id the strip gives the button, so scripted steps can point at it.
    virtual std::string DecorateSessionActionId(uint32_t ownerDid) const = 0;
    // Once a frame while the strip shows the button: its enabled or greyed look.
    virtual void DynamicUpdate(Session& session) = 0;
};

// The buttons shown together for a selected object.
using ControlSet = std::vector<std::shared_ptr<IControlBinding>>;
using ControlSetPtr = std::shared_ptr<ControlSet>;

}  // namespace town
