// What the quest engine needs of the crafting, costume, feature and building-unlock managers,
// the guidance, the tutorial lock, the placements, the camera's billboard rule and the dialog
// queue, which sit beside or above the quest layer: the composition root installs these at
// start-up (InstallLayerHooks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "foundation/Dictionary.h"
#include "presentation/BillboardDelegate.h"
#include "world/simulation/ITrigger.h"

namespace town {

class DialogInputData;
class SessionActionTracker;
class DialogPackageManager;
class Game;

using DialogInputPtr = std::shared_ptr<DialogInputData>;
using DialogInputList = std::vector<DialogInputPtr>;

struct QuestLayerHooks {
    // Products a random quest never asks for: recipes paid with the premium currency and
    // recipes excluded from random quests.
    static inline std::function<std::vector<int32_t>(Game&)> JellyBasedRecipes;
    static inline std::function<std::vector<int32_t>(Game&)> IgnoreRandomQuestRecipes;

    // What auto quests read of one crafting recipe.
    struct RecipeFacts {
        int32_t did = 0;
        int32_t productId = 0;
        // -1: made without a building.
        int32_t buildingId = -1;
        uint64_t craftTime = 0;
        CostPtr cost;
        RewardDefinitionPtr rewardDefinition;
    };
    // The recipe with the did, and the recipe making the product (its miss logged by the
    // crafting manager); none without one.
    static inline std::function<std::optional<RecipeFacts>(Game&, int32_t)> RecipeById;
    static inline std::function<std::optional<RecipeFacts>(Game&, int32_t)> RecipeOfProduct;
    // The leveling table's longest auto quest at the level, in seconds of crafting.
    static inline std::function<int32_t(Game&, int32_t)> AutoQuestLength;

    // The localised-name key, portrait and wearer's did of a costume; none for a costume the
    // costume manager does not know.
    struct CostumeFacts {
        std::string name;
        std::optional<std::string> portrait;
        int32_t unitDid = -1;
    };
    static inline std::function<std::optional<CostumeFacts>(Game&, int32_t)> FindCostume;

    // The dialog records the quest engine makes; the kinds live with the dialog queue.
    enum class QuestDialogKind { Start, Complete };
    static inline std::function<DialogInputPtr(QuestDialogKind, uint32_t sequenceId,
                                               const DictPtr& prompt, const DictPtr& context,
                                               std::optional<uint32_t> questId)>
        MakeQuestDialog;
    static inline std::function<DialogInputPtr(uint32_t sequenceId, const DictPtr& prompt)>
        MakeCharacterDialog;
    // The records of one sequence of a dialog package; none when the queue has no package of
    // that did.
    static inline std::function<std::optional<DialogInputList>(
        DialogPackageManager&, uint32_t packageId, uint32_t sequenceId, const DictPtr& context,
        uint32_t questId)>
        PackageSequence;
    // DialogPackageManager.AddDialogInputBatch: false when the sequence is already queued.
    static inline std::function<bool(DialogPackageManager&, Game&, const DialogInputList&,
                                     uint32_t sequenceId)>
        AddDialogInputBatch;
    // The trigger a closed quest-complete dialog of the sequence raises, stamped utcTime.
    static inline std::function<TriggerPtr(uint32_t sequenceId, uint32_t questId, uint64_t utcTime)>
        QuestCompleteDialogTrigger;
    // DialogPackageManager.ClearDialogs: drops the queued and the persisted dialog records.
    static inline std::function<void(Game&)> ClearDialogs;

    // The game's guidance: a tracker requested under a tag; every tracker of a tag obliterated.
    static inline std::function<void(Game&, const std::shared_ptr<SessionActionTracker>&,
                                     const std::string& tag)>
        RequestSessionAction;
    static inline std::function<void(Game&, const std::string& tag)> ObliterateSessionActions;

    // What quests find unlocked, in the feature, building and costume managers (the unlocks
    // themselves are the game's unlock service).
    static inline std::function<bool(Game&, const std::string&)> CheckFeature;
    // Runs the unlock guidance of a feature just unlocked.
    static inline std::function<void(Game&, const std::string&)> ActivateFeatureActions;
    static inline std::function<bool(Game&, int32_t)> CheckBuildingUnlock;
    static inline std::function<bool(Game&, int32_t)> IsCostumeUnlocked;
    // The feature-unlocked analytics event of a building: its catalog name and store category.
    static inline std::function<void(Game&, int32_t buildingDid)> LogBuildingUnlocked;
    // The end of the tutorial lock: the GUI, expansion and world-object sentinels leave the
    // whitelists; one that is not there is logged as a warning.
    static inline std::function<void(Game&)> LiftTutorialRestrictions;
    // An ad and engagement placement requested through the game's placement glue.
    static inline std::function<void(Game&, const std::string& placement)> RequestPlacement;
    // The camera's billboard rule for the for-sale signs, as a new callback object.
    static inline std::function<BillboardDelegate()> MakeBillboardCallback;
};

}  // namespace town
