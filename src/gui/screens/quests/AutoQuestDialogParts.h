// What the auto-quest status and complete dialogs fill alike: the summed gold and experience,
// the body with the asking resident's name, and the heading, portrait and reward title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"

namespace town {

class KXGUIElement;
class QuestDefinition;
class Session;

class AutoQuestDialogParts {
  public:
    struct RewardSums {
        int32_t gold = 0;
        int32_t experience = 0;
    };
    // The soft currency and the experience of every reward, in list order.
    static RewardSums SumRewards(const std::vector<RewardPtr>& rewards);
    // The localised body; a "{0}" in it becomes the name of the quest's resident when the town
    // has one, and stays as it is otherwise.
    static std::string BodyText(Session* session, const std::string& body,
                                const QuestDefinition* quest);
    // "reward_gold_label" and "reward_xp_label" from the sums; the heading, the wrapped body,
    // the reward title, the portrait and its shadow.
    static void Fill(KXGUIElement& dialog, Session* session,
                     const std::optional<std::string>& heading,
                     const std::optional<std::string>& body,
                     const std::optional<std::string>& portrait,
                     const std::vector<RewardPtr>& rewards, const QuestDefinition* quest);
};

}  // namespace town
