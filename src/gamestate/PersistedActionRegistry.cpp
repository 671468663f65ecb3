// The registry of record codes: one row a code, in its fixed order.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/BuildingUnlocksAction.h"
#include "gamestate/ButtonTapAction.h"
#include "gamestate/CollectMatchBonusAction.h"
#include "gamestate/CollectRentAction.h"
#include "gamestate/CompleteBuildingAction.h"
#include "gamestate/DebrisCompleteAction.h"
#include "gamestate/DebrisStartAction.h"
#include "gamestate/DisableFleeAction.h"
#include "gamestate/EarnMatchBonusAction.h"
#include "gamestate/FailWishAction.h"
#include "gamestate/FeatureUnlocksAction.h"
#include "gamestate/FeedUnitAction.h"
#include "gamestate/HideWandererAction.h"
#include "gamestate/InitializeAction.h"
#include "gamestate/LevelUpAction.h"
#include "gamestate/MoveAction.h"
#include "gamestate/NewBuildingAction.h"
#include "gamestate/NewExpansionAction.h"
#include "gamestate/NewWishAction.h"
#include "gamestate/PickupDropAction.h"
#include "gamestate/PurchaseCraftingSlotAction.h"
#include "gamestate/PurchaseResourcesAction.h"
#include "gamestate/ReceiveRewardAction.h"
#include "gamestate/RecordReader.h"
#include "gamestate/RestockVendorAction.h"
#include "gamestate/RewardCapAction.h"
#include "gamestate/RushBuildAction.h"
#include "gamestate/RushCraftAction.h"
#include "gamestate/RushDebrisAction.h"
#include "gamestate/RushHungerAction.h"
#include "gamestate/RushRentAction.h"
#include "gamestate/RushRestockAction.h"
#include "gamestate/SellAction.h"
#include "gamestate/SpawnWandererAction.h"
#include "gamestate/TapWandererAction.h"
#include "gamestate/TreasureCollectAction.h"
#include "gamestate/TreasureCooldownAction.h"
#include "gamestate/TreasureSpawnAction.h"
#include "gamestate/TreasureUncoverAction.h"
#include "gamestate/UpdateVariableAction.h"
#include "gamestate/UpgradeCompleteAction.h"
#include "gamestate/UpgradeStartAction.h"

namespace town {

namespace {

// A record type not built yet: its code reads as unknown until its reader is added.
const PersistedActionBuffer::PersistedAction::ConstructFromDict kNotBuilt = nullptr;
// A record type of the economy layer, which installs its reader at start-up (InstallReader).
const PersistedActionBuffer::PersistedAction::ConstructFromDict kEconomy = nullptr;
// A record type of the quests layer, likewise installed at start-up.
const PersistedActionBuffer::PersistedAction::ConstructFromDict kQuests = nullptr;

std::vector<PersistedActionBuffer::PersistedAction::Row>& Rows() {
    using Row = PersistedActionBuffer::PersistedAction::Row;
    // clang-format off
    static std::vector<Row> rows = {
        {"nb",    "NewBuildingAction",             ReaderOf<NewBuildingAction>()},
        {"rb",    "RushBuildAction",               ReaderOf<RushBuildAction>()},
        {"rh",    "RushHungerAction",              ReaderOf<RushHungerAction>()},
        {"cb",    "CompleteBuildingAction",        ReaderOf<CompleteBuildingAction>()},
        {"cr",    "CollectRentAction",             ReaderOf<CollectRentAction>()},
        {"rr",    "RushRentAction",                ReaderOf<RushRentAction>()},
        {"m",     "MoveAction",                    ReaderOf<MoveAction>()},
        {"np",    "PaveAction",                    kNotBuilt},
        {"s",     "SellAction",                    ReaderOf<SellAction>()},
        {"i",     "InitializeAction",              ReaderOf<InitializeAction>()},
        {"fu",    "FeedUnitAction",                ReaderOf<FeedUnitAction>()},
        {"emb",   "EarnMatchBonusAction",          ReaderOf<EarnMatchBonusAction>()},
        {"cmb",   "CollectMatchBonusAction",       ReaderOf<CollectMatchBonusAction>()},
        {"cs",    "CraftStartAction",              kEconomy},
        {"cf",    "CraftCompleteAction",           kEconomy},
        {"cc",    "CraftCollectAction",            kEconomy},
        {"aqcc",  "AutoQuestCraftCollectAction",   kQuests},
        {"rc",    "RushCraftAction",               ReaderOf<RushCraftAction>()},
        {"qp",    "QuestProgressAction",           kQuests},
        {"qs",    "QuestStartAction",              kQuests},
        {"qc",    "QuestCompleteAction",           kQuests},
        {"aqad",  "AutoQuestAllDoneAction",        kQuests},
        {"rq",    "RandomQuestCreateAction",       kQuests},
        {"ru",    "RandomQuestCleanupAction",      kQuests},
        {"aq",    "AutoQuestCreateAction",         kQuests},
        {"au",    "AutoQuestCleanupAction",        kQuests},
        {"lu",    "LevelUpAction",                 ReaderOf<LevelUpAction>()},
        {"uv",    "UpdateVariableAction",          &ReadUpdateVariableAction},
        {"ne",    "NewExpansionAction",            ReaderOf<NewExpansionAction>()},
        {"ds",    "DebrisStartAction",             ReaderOf<DebrisStartAction>()},
        {"dc",    "DebrisCompleteAction",          ReaderOf<DebrisCompleteAction>()},
        {"rd",    "RushDebrisAction",              ReaderOf<RushDebrisAction>()},
        {"nw",    "NewWishAction",                 ReaderOf<NewWishAction>()},
        {"fw",    "FailWishAction",                ReaderOf<FailWishAction>()},
        {"pd",    "PickupDropAction",              ReaderOf<PickupDropAction>()},
        {"pr",    "PurchaseResourcesAction",       ReaderOf<PurchaseResourcesAction>()},
        {"uf",    "FeatureUnlocksAction",          ReaderOf<FeatureUnlocksAction>()},
        {"ub",    "BuildingUnlocksAction",         ReaderOf<BuildingUnlocksAction>()},
        {"pcs",   "PurchaseCraftingSlotAction",    ReaderOf<PurchaseCraftingSlotAction>()},
        {"cap",   "RewardCapAction",               ReaderOf<RewardCapAction>()},
        {"tc",    "TreasureCollectAction",         ReaderOf<TreasureCollectAction>()},
        {"ts",    "TreasureSpawnAction",           ReaderOf<TreasureSpawnAction>()},
        {"tu",    "TreasureUncoverAction",         ReaderOf<TreasureUncoverAction>()},
        {"tt",    "TreasureCooldownAction",        ReaderOf<TreasureCooldownAction>()},
        {"rra",   "ReceiveRewardAction",           ReaderOf<ReceiveRewardAction>()},
        {"vr",    "RestockVendorAction",           ReaderOf<RestockVendorAction>()},
        {"va",    "VendingAction",                 kEconomy},
        {"rrs",   "RushRestockAction",             ReaderOf<RushRestockAction>()},
        {"sw",    "SpawnWandererAction",           ReaderOf<SpawnWandererAction>()},
        {"tw",    "TapWandererAction",             ReaderOf<TapWandererAction>()},
        {"hw",    "HideWandererAction",            ReaderOf<HideWandererAction>()},
        {"df",    "DisableFleeAction",             ReaderOf<DisableFleeAction>()},
        {"lr",    "LockRecipeAction",              kEconomy},
        {"cca",   "ChangeCostumeAction",           kNotBuilt},
        {"uc",    "UnlockCostumeAction",           kNotBuilt},
        {"tsa",   "TaskStartAction",               kNotBuilt},
        {"tca",   "TaskCompleteAction",            kNotBuilt},
        {"tua",   "TaskUpdateAction",              kNotBuilt},
        {"msa",   "MicroEventStartAction",         kQuests},
        {"mca",   "MicroEventCompleteAction",      kQuests},
        {"moa",   "MicroEventOpenAction",          kQuests},
        {"mcla",  "MicroEventCloseAction",         kQuests},
        {"sr",    "SpawnResidentAction",           kNotBuilt},
        {"ugb",   "UpgradeStartAction",            ReaderOf<UpgradeStartAction>()},
        {"cu",    "UpgradeCompleteAction",         ReaderOf<UpgradeCompleteAction>()},
        {"bt",    "ButtonTapAction",               ReaderOf<ButtonTapAction>()},
        {"tra",   "TaskRushAction",                kNotBuilt},
    };
    // clang-format on
    return rows;
}

}  // namespace

const std::vector<PersistedActionBuffer::PersistedAction::Row>&
PersistedActionBuffer::PersistedAction::TypeRegistry() {
    return Rows();
}

void PersistedActionBuffer::PersistedAction::InstallReader(std::string_view code,
                                                           ConstructFromDict reader) {
    for (Row& row : Rows()) {
        if (code != row.code) continue;
        row.reader = std::move(reader);
        return;
    }
    throw ArgumentException("No record code " + std::string(code));
}

}  // namespace town
