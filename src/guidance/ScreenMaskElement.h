// The guidance step "screenmask_element": darkens the screen but for a spotlight on a GUI
// element found by its guidance id, succeeding when a button on or below it is tapped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/UiTargetingSessionActionDefinition.h"
#include "platform/engine/Vector3.h"

namespace town {

class ScreenMaskElement : public UiTargetingSessionActionDefinition {
  public:
    static std::shared_ptr<ScreenMaskElement> Create(const DictPtr& data, uint32_t id,
                                                     ConditionPtr startConditions,
                                                     uint32_t originatedFromQuest);

    // The UI targeting keys, "radius" (pixels, as read), "texture" and "offset" (the stored
    // one, a vector value).
    DictPtr ToDict() const override;
    // Only while the run is requested: the screen is marked as used by guidance, the mask is
    // spawned on the element (its spotlight under the second GUI camera for a scrolled
    // sub-target), then the base restricts taps when asked.
    void Handle(Session& session, SessionActionTracker& action,
                const std::shared_ptr<KXGUIElement>& targetElement,
                KXGUIScreen* containingScreen) const override;

    float Radius() const { return radius; }
    platform::Vector3 Offset() const { return offset; }
    const std::optional<std::string>& Texture() const { return texture; }

  private:
    ScreenMaskElement() = default;

    float radius = 0.0f;
    platform::Vector3 offset;
    std::optional<std::string> texture;
};

}  // namespace town
