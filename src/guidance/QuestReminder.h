// The guidance step "quest_reminder": a banner on the HUD's tracker button of the quest the
// step came from, shown at most once per quest; a tap on it opens that quest's status.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/UiTargetingSessionActionDefinition.h"

namespace town {

class QuestReminderBanner;

class QuestReminder : public UiTargetingSessionActionDefinition {
  public:
    // Its target is the tracker button of the quest it came from.
    static std::shared_ptr<QuestReminder> Create(const DictPtr& data, uint32_t id,
                                                 ConditionPtr startingConditions,
                                                 uint32_t originatedFromQuest);

    // The UI targeting keys and the banner's visual keys; not the textures.
    DictPtr ToDict() const override;
    // Only while the run is requested and the quest manager holds the quest, and once per
    // quest: the banner on the tracker button, whose taps fire the HUD's status event for the
    // quest (only in "Playing"). Taps are not restricted, whatever "restrict_clicks" says.
    void Handle(Session& session, SessionActionTracker& action,
                const std::shared_ptr<KXGUIElement>& target,
                KXGUIScreen* containingScreen) const override;

    uint32_t QuestID() const { return questID; }

  private:
    QuestReminder();

    std::shared_ptr<QuestReminderBanner> banner;
    uint32_t questID = 0;
    std::optional<std::string> barTexture;
    std::optional<std::string> circleTexture;
};

}  // namespace town
