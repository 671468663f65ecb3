// The guidance step "point_at_element": a guide arrow on a GUI element found by its guidance
// id, succeeding when a button on or below the element is tapped.
#pragma once

#include <cstdint>
#include <memory>

#include "guidance/UiTargetingSessionActionDefinition.h"

namespace town {

class GuideArrow;

class PointAtElement : public UiTargetingSessionActionDefinition {
  public:
    // The name every pointer widget carries; a target holding one gets no second arrow.
    static constexpr const char* POINTER_NAME = "TutorialPointer";

    static std::shared_ptr<PointAtElement> Create(const DictPtr& data, uint32_t id,
                                                  ConditionPtr startConditions,
                                                  uint32_t originatedFromQuest);
    ~PointAtElement() override;

    // The UI targeting keys, then the arrow's "rotation", "alpha", "offset" and "scale".
    DictPtr ToDict() const override;
    // Only while the run is requested and the target is in good state, and when no active
    // pointer is on or below the target yet: the screen is marked as used by guidance, the
    // arrow is spawned, then the base restricts taps when asked.
    void Handle(Session& session, SessionActionTracker& action,
                const std::shared_ptr<KXGUIElement>& targetElement,
                KXGUIScreen* containingScreen) const override;

    const GuideArrow& Pointer() const { return *pointer; }

  private:
    PointAtElement();

    // The template, never registered.
    std::unique_ptr<GuideArrow> pointer;
};

}  // namespace town
