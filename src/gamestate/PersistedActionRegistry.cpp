// The registry of record codes: one row a code, in its fixed order.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Exception.h"
#include "gamestate/RecordReader.h"
#include "gamestate/actions/BuildingUnlocksAction.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "gamestate/actions/ChangeCostumeAction.h"
#include "gamestate/actions/CollectMatchBonusAction.h"
#include "gamestate/actions/CollectRentAction.h"
#include "gamestate/actions/CompleteBuildingAction.h"
#include "gamestate/actions/DebrisCompleteAction.h"
#include "gamestate/actions/DebrisStartAction.h"
#include "gamestate/actions/DisableFleeAction.h"
#include "gamestate/actions/EarnMatchBonusAction.h"
#include "gamestate/actions/FailWishAction.h"
#include "gamestate/actions/FeatureUnlocksAction.h"
#include "gamestate/actions/FeedUnitAction.h"
#include "gamestate/actions/HideWandererAction.h"
#include "gamestate/actions/InitializeAction.h"
#include "gamestate/actions/LevelUpAction.h"
#include "gamestate/actions/MoveAction.h"
#include "gamestate/actions/NewBuildingAction.h"
#include "gamestate/actions/NewExpansionAction.h"
#include "gamestate/actions/NewWishAction.h"
#include "gamestate/actions/PaveAction.h"
#include "gamestate/actions/PickupDropAction.h"
#include "gamestate/actions/PurchaseCraftingSlotAction.h"
#include "gamestate/actions/PurchaseResourcesAction.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "gamestate/actions/RestockVendorAction.h"
#include "gamestate/actions/RewardCapAction.h"
#include "gamestate/actions/RushBuildAction.h"
#include "gamestate/actions/RushCraftAction.h"
#include "gamestate/actions/RushDebrisAction.h"
#include "gamestate/actions/RushHungerAction.h"
#include "gamestate/actions/RushRentAction.h"
#include "gamestate/actions/RushRestockAction.h"
#include "gamestate/actions/SellAction.h"
#include "gamestate/actions/SpawnResidentAction.h"
#include "gamestate/actions/SpawnWandererAction.h"
#include "gamestate/actions/TapWandererAction.h"
#include "gamestate/actions/TreasureCollectAction.h"
#include "gamestate/actions/TreasureCooldownAction.h"
#include "gamestate/actions/TreasureSpawnAction.h"
#include "gamestate/actions/TreasureUncoverAction.h"
#include "gamestate/actions/UnlockCostumeAction.h"
#include "gamestate/actions/UpdateVariableAction.h"
#include "gamestate/actions/UpgradeCompleteAction.h"
#include "gamestate/actions/UpgradeStartAction.h"

namespace town {

namespace {

// A record type of the economy layer, which installs its reader at start-up (InstallReader).
const PersistedActionBuffer::PersistedAction::ConstructFromDict kEconomy = nullptr;
// A record type of the quests layer, likewise installed at start-up.
const PersistedActionBuffer::PersistedAction::ConstructFromDict kQuests = nullptr;

// The table is built on the first call and the same one is returned by reference from then on.
// PersistedAction::FromDict keeps pointers to these rows in an index it builds once, so after that
// no row may be added, removed or moved: a growing vector could reallocate and leave the index
// pointing at freed memory. Replacing the reader inside a row is fine, because the row stays in
// place. The codes are what the log stores under "type", so changing one makes lines already
// written with it unreadable.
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
        {"np",    "PaveAction",                    ReaderOf<PaveAction>()},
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
        {"cca",   "ChangeCostumeAction",           ReaderOf<ChangeCostumeAction>()},
        {"uc",    "UnlockCostumeAction",           ReaderOf<UnlockCostumeAction>()},
        {"tsa",   "TaskStartAction",               kEconomy},
        {"tca",   "TaskCompleteAction",            kEconomy},
        {"tua",   "TaskUpdateAction",              kEconomy},
        {"msa",   "MicroEventStartAction",         kQuests},
        {"mca",   "MicroEventCompleteAction",      kQuests},
        {"moa",   "MicroEventOpenAction",          kQuests},
        {"mcla",  "MicroEventCloseAction",         kQuests},
        {"sr",    "SpawnResidentAction",           ReaderOf<SpawnResidentAction>()},
        {"ugb",   "UpgradeStartAction",            ReaderOf<UpgradeStartAction>()},
        {"cu",    "UpgradeCompleteAction",         ReaderOf<UpgradeCompleteAction>()},
        {"bt",    "ButtonTapAction",               ReaderOf<ButtonTapAction>()},
        {"tra",   "TaskRushAction",                kEconomy},
    };
    // clang-format on
    return rows;
}

}  // namespace

// Gives a read-only view of the very vector InstallReader changes, so a reader installed later
// shows through a reference taken earlier. Rows still waiting for a reader are included; test the
// reader before calling it, since calling an empty std::function throws std::bad_function_call.
// FromDict looks rows up by code alone, and typeName plays no part in that.
const std::vector<PersistedActionBuffer::PersistedAction::Row>&
PersistedActionBuffer::PersistedAction::TypeRegistry() {
    return Rows();
}

// Call this before a PersistedActionBuffer is built from saved lines. The row "cs", for example,
// starts with an empty reader: read too early, such a line makes FromDict throw "Unknown type:
// cs", and the constructor sets it aside and leaves it out of the list. Installing the reader
// afterwards does not bring the record back into that list. No lock is taken, so a call must not
// overlap a read of the table on another thread.
void PersistedActionBuffer::PersistedAction::InstallReader(std::string_view code,
                                                           ConstructFromDict reader) {
    // The scan stops at the first match, which is also the row FromDict's index keeps. If a code
    // were ever listed twice, both would agree on the upper row and the lower one would go unused.
    for (Row& row : Rows()) {
        // With a string_view on one side this compares characters, not addresses, and the whole
        // code must match: "cc" does not pick the row "cca".
        if (code != row.code) continue;
        // Replaces whatever the row held, so the last install for a code wins, even over a reader
        // the table was built with. An empty reader makes the code unreadable again. FromDict sees
        // the change even if its index already exists, because it reaches the reader through a
        // pointer to this row.
        row.reader = std::move(reader);
        return;
    }
    // Reached when no row matched, with the table unchanged. A new code therefore needs its row in
    // Rows first, and a misspelt one fails at the install call instead of later, when its saved
    // lines are read.
    throw ArgumentException("No record code " + std::string(code));
}

}  // namespace town
