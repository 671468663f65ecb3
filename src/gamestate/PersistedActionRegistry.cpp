// The registry of record codes: one row a code, in its fixed order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/BuildingUnlocksAction.h"
#include "gamestate/ButtonTapAction.h"
#include "gamestate/FeatureUnlocksAction.h"
#include "gamestate/NewExpansionAction.h"
#include "gamestate/PickupDropAction.h"
#include "gamestate/PurchaseCraftingSlotAction.h"
#include "gamestate/PurchaseResourcesAction.h"
#include "gamestate/ReceiveRewardAction.h"
#include "gamestate/RestockVendorAction.h"
#include "gamestate/RewardCapAction.h"

namespace town {

namespace {

template <class Record>
PersistedActionBuffer::PersistedAction::ConstructFromDict ReaderOf() {
    return [](const DictPtr& data) -> std::shared_ptr<PersistedActionBuffer::PersistedAction> {
        return Record::FromDict(data);
    };
}

// A record type not built yet: its code reads as unknown until its reader is added.
const PersistedActionBuffer::PersistedAction::ConstructFromDict kNotBuilt = nullptr;

}  // namespace

std::vector<PersistedActionBuffer::PersistedAction::Row>&
PersistedActionBuffer::PersistedAction::Rows() {
    // clang-format off
    static std::vector<Row> rows = {
        {"nb",    "NewBuildingAction",             kNotBuilt},
        {"rb",    "RushBuildAction",               kNotBuilt},
        {"rh",    "RushHungerAction",              kNotBuilt},
        {"cb",    "CompleteBuildingAction",        kNotBuilt},
        {"cr",    "CollectRentAction",             kNotBuilt},
        {"rr",    "RushRentAction",                kNotBuilt},
        {"m",     "MoveAction",                    kNotBuilt},
        {"np",    "PaveAction",                    kNotBuilt},
        {"s",     "SellAction",                    kNotBuilt},
        {"i",     "InitializeAction",              kNotBuilt},
        {"fu",    "FeedUnitAction",                kNotBuilt},
        {"emb",   "EarnMatchBonusAction",          kNotBuilt},
        {"cmb",   "CollectMatchBonusAction",       kNotBuilt},
        {"cs",    "CraftStartAction",              kNotBuilt},
        {"cf",    "CraftCompleteAction",           kNotBuilt},
        {"cc",    "CraftCollectAction",            kNotBuilt},
        {"aqcc",  "AutoQuestCraftCollectAction",   kNotBuilt},
        {"rc",    "RushCraftAction",               kNotBuilt},
        {"qp",    "QuestProgressAction",           kNotBuilt},
        {"qs",    "QuestStartAction",              kNotBuilt},
        {"qc",    "QuestCompleteAction",           kNotBuilt},
        {"aqad",  "AutoQuestAllDoneAction",        kNotBuilt},
        {"rq",    "RandomQuestCreateAction",       kNotBuilt},
        {"ru",    "RandomQuestCleanupAction",      kNotBuilt},
        {"aq",    "AutoQuestCreateAction",         kNotBuilt},
        {"au",    "AutoQuestCleanupAction",        kNotBuilt},
        {"lu",    "LevelUpAction",                 kNotBuilt},
        {"ne",    "NewExpansionAction",            ReaderOf<NewExpansionAction>()},
        {"ds",    "DebrisStartAction",             kNotBuilt},
        {"dc",    "DebrisCompleteAction",          kNotBuilt},
        {"rd",    "RushDebrisAction",              kNotBuilt},
        {"nw",    "NewWishAction",                 kNotBuilt},
        {"fw",    "FailWishAction",                kNotBuilt},
        {"pd",    "PickupDropAction",              ReaderOf<PickupDropAction>()},
        {"pr",    "PurchaseResourcesAction",       ReaderOf<PurchaseResourcesAction>()},
        {"uf",    "FeatureUnlocksAction",          ReaderOf<FeatureUnlocksAction>()},
        {"ub",    "BuildingUnlocksAction",         ReaderOf<BuildingUnlocksAction>()},
        {"pcs",   "PurchaseCraftingSlotAction",    ReaderOf<PurchaseCraftingSlotAction>()},
        {"cap",   "RewardCapAction",               ReaderOf<RewardCapAction>()},
        {"tc",    "TreasureCollectAction",         kNotBuilt},
        {"ts",    "TreasureSpawnAction",           kNotBuilt},
        {"tu",    "TreasureUncoverAction",         kNotBuilt},
        {"tt",    "TreasureCooldownAction",        kNotBuilt},
        {"rra",   "ReceiveRewardAction",           ReaderOf<ReceiveRewardAction>()},
        {"vr",    "RestockVendorAction",           ReaderOf<RestockVendorAction>()},
        {"va",    "VendingAction",                 kNotBuilt},
        {"rrs",   "RushRestockAction",             kNotBuilt},
        {"sw",    "SpawnWandererAction",           kNotBuilt},
        {"tw",    "TapWandererAction",             kNotBuilt},
        {"hw",    "HideWandererAction",            kNotBuilt},
        {"df",    "DisableFleeAction",             kNotBuilt},
        {"lr",    "LockRecipeAction",              kNotBuilt},
        {"cca",   "ChangeCostumeAction",           kNotBuilt},
        {"uc",    "UnlockCostumeAction",           kNotBuilt},
        {"tsa",   "TaskStartAction",               kNotBuilt},
        {"tca",   "TaskCompleteAction",            kNotBuilt},
        {"tua",   "TaskUpdateAction",              kNotBuilt},
        {"msa",   "MicroEventStartAction",         kNotBuilt},
        {"mca",   "MicroEventCompleteAction",      kNotBuilt},
        {"moa",   "MicroEventOpenAction",          kNotBuilt},
        {"mcla",  "MicroEventCloseAction",         kNotBuilt},
        {"sr",    "SpawnResidentAction",           kNotBuilt},
        {"ugb",   "UpgradeStartAction",            kNotBuilt},
        {"cu",    "UpgradeCompleteAction",         kNotBuilt},
        {"bt",    "ButtonTapAction",               ReaderOf<ButtonTapAction>()},
        {"tra",   "TaskRushAction",                kNotBuilt},
    };
    // clang-format on
    return rows;
}

const std::vector<PersistedActionBuffer::PersistedAction::Row>&
PersistedActionBuffer::PersistedAction::TypeRegistry() {
    return Rows();
}

void PersistedActionBuffer::PersistedAction::SetReader(std::string_view code,
                                                       ConstructFromDict reader) {
    for (Row& row : Rows())
        if (code == row.code) {
            row.reader = std::move(reader);
            return;
        }
    throw InvalidOperationException("Unknown type: " + std::string(code));
}

}  // namespace town
