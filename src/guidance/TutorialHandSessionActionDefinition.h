// The guidance step "tutorial_hand_pointer": a hand that drags an icon from a GUI element to
// the first world object of a definition id, over and over, to show a drag gesture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guidance/TutorialHandDragGuide.h"
#include "guidance/UiTargetingSessionActionDefinition.h"

namespace town {

class TutorialHandSessionActionDefinition : public UiTargetingSessionActionDefinition {
  public:
    static constexpr const char* SIMULATED_DID = "definition_id";
    static constexpr const char* TEXTURE = "texture";
    static constexpr const char* DURATION = "duration";

    static std::shared_ptr<TutorialHandSessionActionDefinition> Create(
        const DictPtr& data, uint32_t id, ConditionPtr startConditions,
        uint32_t originatedFromQuest);

    // The UI targeting keys, the hand's visual keys, "definition_id", "texture" and "duration".
    DictPtr ToDict() const override;
    // Only while the run is requested, and only once a world object of the definition id
    // exists (until then the run stays requested and is tried again on a later pass): the
    // hand is spawned on the element, then the base restricts taps when asked.
    void Handle(Session& session, SessionActionTracker& action,
                const std::shared_ptr<KXGUIElement>& targetElement,
                KXGUIScreen* containingScreen) const override;

    const TutorialHandDragGuide& Hand() const { return *hand; }
    uint32_t TargetSimulatedDid() const { return targetSimulatedDid; }
    const std::string& IconTexture() const { return iconTexture; }
    float Duration() const { return duration; }

  private:
    TutorialHandSessionActionDefinition() = default;

    // The template: parsed, never registered or drawn.
    std::shared_ptr<TutorialHandDragGuide> hand;
    uint32_t targetSimulatedDid = 0;
    std::string iconTexture;
    float duration = 0.0f;
};

}  // namespace town
