/*
 * Builds the step from its data and writes the achievement id back beside the shared keys.
 * Activation is overridden with an empty body, so the step itself never changes its run's state.
 */
#include "guidance/definitions/AchievementUnlock.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "quests/DumbCondition.h"

namespace town {

std::shared_ptr<AchievementUnlock> AchievementUnlock::Create(const DictPtr& data, uint32_t id,
                                                             ConditionPtr startConditions,
                                                             uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<AchievementUnlock>(new AchievementUnlock());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, ACHIEVEMENT_ID);
    // When the loader yields no string, the id is kept as empty text.
    step->achievementId = MVUtils::LoadString(data, ACHIEVEMENT_ID).value_or("");
    return step;
}

DictPtr AchievementUnlock::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set(ACHIEVEMENT_ID, achievementId);
    return dict;
}

// Replaces the base class's activation, which is not called.
void AchievementUnlock::PreActivate(Game& /*game*/, SessionActionTracker& /*action*/) const {}

}  // namespace town
