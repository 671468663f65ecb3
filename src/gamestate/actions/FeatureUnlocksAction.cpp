/*
 * Carries a list of feature names from the moment they are unlocked into the live feature manager
 * and the saved game. Apply goes through the names one by one, while Confirm merges the whole list
 * into the saved one. No target is involved, so the base gets a null identity.
 */
#include "gamestate/actions/FeatureUnlocksAction.h"

#include <utility>

#include "foundation/List.h"
#include "gamestate/Game.h"
#include "gamestate/RecordHooks.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/UnlockList.h"

namespace town {

FeatureUnlocksAction::FeatureUnlocksAction(std::vector<std::string> features)
    : PersistedTriggerableAction(TYPE, Identity::Null()), features(std::move(features)) {}

std::shared_ptr<FeatureUnlocksAction> FeatureUnlocksAction::FromDict(const DictPtr& data) {
    std::vector<std::string> names;
    for (const Value& name : *RecordFields::ListOf(data, "features"))
        names.push_back(name.AsString());
    return std::make_shared<FeatureUnlocksAction>(std::move(names));
}

DictPtr FeatureUnlocksAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    ListPtr list = List::Create();
    // With no names this still stores an empty list, which FromDict needs because it reads the key
    // without a fallback.
    for (const std::string& name : features) list->Add(name);
    data->Set("features", list);
    return data;
}

void FeatureUnlocksAction::Apply(Game& game, uint64_t utcNow) {
    // Without a feature manager the unlocking is skipped and the base step still runs.
    if (game.featureManager)
        for (const std::string& name : features)
            RecordHooks::UnlockFeature(*game.featureManager, name);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void FeatureUnlocksAction::Confirm(const DictPtr& gameState) {
    // Merging makes repeats harmless: saved names "a" and recorded names "a", "b" end as "a", "b".
    UnlockList::Merge(gameState, "features", {features.begin(), features.end()});
    PersistedTriggerableAction::Confirm(gameState);
}

TriggerPtr FeatureUnlocksAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger("FeatureUnlocksAction", nullptr, std::nullopt, std::nullopt);
}

}  // namespace town
