// The base component of every screen, dialog and widget of the game's GUI layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace town {

namespace platform {
class Transform;
}

// So far what world objects need of their widgets: parenting, activity, the renderer switch,
// lookup by name and the muted flag. Touch bodies, screen positions and views join with the GUI
// screens.
class KXGUIElement : public platform::Component {
  public:
    KXGUIElement() = default;

    // The element's own scene node; null once destroyed.
    platform::Transform* tform() const { return transform(); }
    // The running number for generated object names, then one more.
    static int32_t InstanceID() { return instanceCount++; }

    // The element's scene object and all its descendants become active or inactive.
    virtual void SetActive(bool active);
    // Whether the element's scene object is active.
    bool IsActive() const;
    // Switches the renderer of the element's own scene object, when it has one; children are
    // untouched.
    virtual void SetVisible(bool visible);
    // Whether the renderer of the element's own object is on; false when it has none.
    bool Visible() const;

    // SetTransformParent, then takes the parent's mute.
    virtual void SetParent(KXGUIElement* element);
    virtual void SetParent(KXGUIElement* element, bool bEnforceMuteFromParent);
    // Under the parent's node; with none, at the top of the scene (the GUI views have no main
    // view node yet).
    void SetTransformParent(KXGUIElement* parent);
    // Under a plain scene node (a world visual's node); the layer becomes 0.
    void SetTransformParent(platform::Transform* parent);
    // A muted parent mutes the element and its subtree; an unmuted one changes nothing.
    void EnforceMuteFromParent(KXGUIElement* element);

    virtual bool Muted() const { return muted; }
    virtual void SetMuted(bool value) { muted = value; }
    // Sets Muted on the element and every element of its subtree, inactive ones included.
    void MuteButtons(bool mute);

    // The first element of the subtree whose scene object is named exactly `name`, the element
    // itself first, then depth first in child order, inactive ones included; null when none.
    std::shared_ptr<KXGUIElement> FindChild(std::string_view name) const;

    // Starts at 0 in a fresh process.
    static int32_t instanceCount;

  private:
    bool muted = false;
};

}  // namespace town
