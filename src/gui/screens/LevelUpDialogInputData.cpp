/*
 * Saves a level-up notice to a dictionary and rebuilds it from one, so that it can be restored
 * with the game.
 */
#include "gui/screens/LevelUpDialogInputData.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

// The fixed sound name is played for this notice, and the nullopt leaves the beat sound unset.
LevelUpDialogInputData::LevelUpDialogInputData(int32_t newLevel, std::vector<RewardPtr> rewards)
    : PersistedDialogInputData(NO_ID, DIALOG_TYPE, std::string("Dialog_LevelUp"), std::nullopt),
      newLevel(newLevel),
      rewards(std::move(rewards)) {}

std::shared_ptr<PersistedDialogInputData> LevelUpDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    const int32_t level = MVUtils::LoadInt(dict, "level");
    std::vector<RewardPtr> rewards;
    for (const Value& stored : *MVUtils::LoadList(dict, "rewards", ListKind::Any))
        rewards.push_back(Reward::FromObject(stored));
    return std::make_shared<LevelUpDialogInputData>(level, std::move(rewards));
}

DictPtr LevelUpDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    dict->Set("level", newLevel);
    // Rewards keep their order, and a null one still takes a place, so three rewards give three
    // stored elements.
    ListPtr stored = List::Create();
    for (const RewardPtr& reward : rewards)
        stored->Add(reward ? Value(Reward::RewardToDict(reward)) : Value());
    dict->Set("rewards", stored);
    return dict;
}

}  // namespace town
