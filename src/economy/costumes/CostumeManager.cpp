/*
 * Reads the costume sheet into shared Costume objects and tracks which of them the player has
 * unlocked. LoadSheet builds a dictionary for each row from the COLUMNS table, and the Costume
 * constructor reads it back by the same keys. Costumes are filed by did and also listed by wearer,
 * while the unlocked dids are a separate list that the queries consult. The store lock is a third
 * state, a flag on the costume itself. The two unlock-all methods do nothing when DebugOperation
 * refuses them.
 */
#include "economy/costumes/CostumeManager.h"

#include <algorithm>
#include <array>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "services/sync/DebugOperation.h"

namespace town {

namespace {

constexpr const char* SHEET = "Costumes";

// The kind picks both the row and the conversion: IdInt and IdFlag read the row the id names, Int
// and Text the walked row.
enum class Cell { IdInt, IdFlag, Int, Text };

// Costume key <- sheet column. The did, the wearer, the wish table and the hidden flag come from
// the row the "id" names, the criteria and texts from the walked row.
struct Column {
    // The key must be one that the Costume constructor loads.
    const char* key;
    const char* column;
    Cell cell;
};

// A column listed here is required: if the sheet lacks a single one, LoadSheet stops before the
// first row and no costume is loaded.
constexpr std::array<Column, 16> COLUMNS = {{
    {"did", "did", Cell::IdInt},
    {"unit_did", "unit did", Cell::IdInt},
    {"wish_table_did", "wishtable did", Cell::IdInt},
    {"hidden_until_unlocked", "hidden until unlocked", Cell::IdFlag},
    {"unlock_level", "unlock criteria level", Cell::Int},
    {"unlock_asset_did", "unlock criteria asset did", Cell::Int},
    {"unlock_quest1", "unlock criteria quest 1", Cell::Int},
    {"unlock_quest2", "unlock criteria quest 2", Cell::Int},
    {"name", "costume name", Cell::Text},
    {"skeleton", "costume prefab", Cell::Text},
    {"texture", "texture", Cell::Text},
    {"portrait", "portait", Cell::Text},
    {"material", "material", Cell::Text},
    {"unlock_text", "unlock criteria text", Cell::Text},
    {"unlock_quest1_description", "unlock criteria quest description 1", Cell::Text},
    {"unlock_quest2_description", "unlock criteria quest description 2", Cell::Text},
}};

// Kept out of COLUMNS because it is not part of a costume. It only decides whether LoadSheet
// unlocks the costume at once.
constexpr const char* DEFAULT_COLUMN = "default costume";

// A missing text becomes an empty string.
std::string Text(const DictPtr& data, const char* key) {
    return MVUtils::LoadString(data, key).value_or("");
}

}  // namespace

CostumeManager::Costume::Costume(const DictPtr& data)
    : m_nDID(MVUtils::LoadInt(data, "did")),
      m_nUnitDID(MVUtils::LoadInt(data, "unit_did")),
      m_nWishTableDID(MVUtils::LoadInt(data, "wish_table_did")),
      m_nUnlockLevel(MVUtils::LoadInt(data, "unlock_level")),
      m_nUnlockAssetDid(MVUtils::LoadInt(data, "unlock_asset_did")),
      m_nUnlockQuest1(MVUtils::LoadInt(data, "unlock_quest1")),
      m_nUnlockQuest2(MVUtils::LoadInt(data, "unlock_quest2")),
      m_sName(Text(data, "name")),
      m_sTexture(Text(data, "texture")),
      m_sMaterial(Text(data, "material")),
      m_sPortrait(Text(data, "portrait")),
      m_sSkeleton(Text(data, "skeleton")),
      m_sUnlockText(Text(data, "unlock_text")),
      m_sUnlockQuest1Descript(Text(data, "unlock_quest1_description")),
      m_sUnlockQuest2Descript(Text(data, "unlock_quest2_description")),
      m_bHiddenUntilUnlocked(MVUtils::LoadBool(data, "hidden_until_unlocked")) {
    // Zero and negative numbers mean no criterion. Level 5, asset 0, quest 1 of 120 and quest 2 of
    // 0 give a count of 2.
    for (int32_t criterion : {m_nUnlockLevel, m_nUnlockAssetDid, m_nUnlockQuest1, m_nUnlockQuest2})
        if (criterion > 0) ++m_nCriteriaCount;
}

CostumeManager::CostumeManager(const DatabaseManager& database) { LoadSheet(database); }

void CostumeManager::LoadSheet(const DatabaseManager& database) {
    NumberedRowWalk walk(database, SHEET);
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();
    std::array<int32_t, COLUMNS.size()> columns{};
    bool complete = true;
    // Logs a missing column and carries on, so one run reports all the missing names, not just the
    // first.
    auto find = [&](const char* name) {
        const int32_t index = database.GetColumnIndexInSheet(sheet, name);
        if (index < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": missing column " + name);
            complete = false;
        }
        return index;
    };
    for (size_t i = 0; i < COLUMNS.size(); ++i) columns[i] = find(COLUMNS[i].column);
    const int32_t defaultColumn = find(DEFAULT_COLUMN);
    if (!complete) return;

    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // An id without a row is logged and skipped, and the rest of the sheet still loads.
        if (step.row < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": no row for id " + std::to_string(step.id));
            continue;
        }
        auto data = Dictionary::Create();
        for (size_t i = 0; i < COLUMNS.size(); ++i) {
            const Column& c = COLUMNS[i];
            switch (c.cell) {
                case Cell::IdInt:
                    data->Set(c.key, database.GetIntCell(sheet, step.row, columns[i]));
                    break;
                case Cell::IdFlag:
                    // Only a cell of exactly 1 sets the flag; 0 and 2 both give false.
                    data->Set(c.key, database.GetIntCell(sheet, step.row, columns[i]) == 1);
                    break;
                case Cell::Int:
                    data->Set(c.key, database.GetIntCell(sheet, step.walkedRow, columns[i]));
                    break;
                case Cell::Text:
                    data->Set(c.key,
                              Value(database.GetStringCell(sheet, step.walkedRow, columns[i])));
                    break;
            }
        }
        auto costume = std::make_shared<Costume>(data);
        // The first costume with a did wins. Skipping here, before the lines below, also keeps a
        // repeated did out of the wearer's list and keeps its default cell from unlocking
        // anything.
        if (m_pCostumes.count(costume->m_nDID)) {
            MVUtils::ErrorLog("Costume Collision! DID: " + std::to_string(costume->m_nDID));
            continue;
        }
        m_pCostumes.emplace(costume->m_nDID, costume);
        // Dids are listed in the order of the walk, which is the order GetCostumesForUnit returns.
        m_pUnitCostumeMap[costume->m_nUnitDID].push_back(costume->m_nDID);
        if (database.GetIntCell(sheet, step.row, defaultColumn) == 1)
            UnlockCostume(costume->m_nDID);
    }
}

CostumeManager::CostumePtr CostumeManager::GetCostume(int32_t nCostumeDID) const {
    auto it = m_pCostumes.find(nCostumeDID);
    return it == m_pCostumes.end() ? nullptr : it->second;
}

// Unlocked costumes are returned whatever the flags say. A locked one needs bIncludeLocked, and if
// it is also hidden until unlocked it needs both flags: with true and false it is left out, with
// true and true it is returned, and with false and true it is left out again.
std::vector<CostumeManager::CostumePtr> CostumeManager::GetCostumesForUnit(
    int32_t nUnitDID, bool bIncludeLocked, bool bIncludeHiddenIfLocked) const {
    std::vector<CostumePtr> found;
    auto listed = m_pUnitCostumeMap.find(nUnitDID);
    if (listed == m_pUnitCostumeMap.end()) return found;
    for (int32_t did : listed->second) {
        // LoadSheet files each did in both maps, so a did listed for a wearer has its costume
        // here.
        CostumePtr costume = GetCostume(did);
        const bool shown =
            IsCostumeUnlocked(did) ||
            (bIncludeLocked && (!costume->m_bHiddenUntilUnlocked || bIncludeHiddenIfLocked));
        if (shown) found.push_back(costume);
    }
    return found;
}

bool CostumeManager::IsCostumeUnlocked(int32_t nCostumeDID) const {
    return std::find(m_pUnlockedCostumes.begin(), m_pUnlockedCostumes.end(), nCostumeDID) !=
           m_pUnlockedCostumes.end();
}

// Keeps each did in the list at most once. The did is not checked against the loaded costumes, so
// an unknown one is recorded too.
void CostumeManager::UnlockCostume(int32_t nCostumeDID) {
    if (!IsCostumeUnlocked(nCostumeDID)) m_pUnlockedCostumes.push_back(nCostumeDID);
}

void CostumeManager::RemoveCostume(int32_t nCostumeDID) {
    std::erase(m_pUnlockedCostumes, nCostumeDID);
}

// Sets a flag on the shared costume, so whoever already holds the pointer sees it. The unlocked
// list is not touched, and neither IsCostumeUnlocked nor GetCostumesForUnit looks at the flag. An
// unknown did is ignored.
void CostumeManager::LockCostumeInStore(int32_t nCostumeDID) {
    if (CostumePtr costume = GetCostume(nCostumeDID)) costume->m_bLockedViaCSpanel = true;
}

void CostumeManager::UnLockCostumeInStore(int32_t nCostumeDID) {
    if (CostumePtr costume = GetCostume(nCostumeDID)) costume->m_bLockedViaCSpanel = false;
}

// False for an unknown costume as well as for one that belongs to another wearer.
bool CostumeManager::IsCostumeValidForUnit(int32_t nUnitDID, int32_t nCostumeDID) const {
    CostumePtr costume = GetCostume(nCostumeDID);
    return costume && costume->m_nUnitDID == nUnitDID;
}

void CostumeManager::UnlockAllCostumes() {
    if (DebugOperation::RefusedInProduction()) return;
    for (const auto& [did, costume] : m_pCostumes) UnlockCostume(did);
}

// Changes only the given game state: m_pUnlockedCostumes stays as it is, so the manager does not
// report these costumes as unlocked because of this call.
void CostumeManager::UnlockAllCostumesToGamestate(const DictPtr& pGameState) const {
    if (DebugOperation::RefusedInProduction()) return;
    DictPtr farm = MVUtils::LoadDict(pGameState, "farm");
    ListPtr unlocked = MVUtils::TryLoadList(farm, "costumes", ListKind::Any);
    if (!unlocked) {
        unlocked = List::Create();
        // The new list has to be put into the farm, or the dids added below would be lost with the
        // local pointer.
        farm->Set("costumes", unlocked);
    }
    // Saved numbers may be of any integer width.
    auto listed = [&unlocked](int32_t did) {
        return std::any_of(unlocked->begin(), unlocked->end(), [did](const Value& value) {
            // Entries that are not integers never match, and they stay in the list untouched.
            return value.IsInteger() && MVUtils::LoadLongObjectHelper(value) == did;
        });
    };
    // Only missing dids are appended, so the saved entries keep their order: a list of 7 and 3
    // with costumes 3, 7 and 9 loaded becomes 7, 3, 9.
    for (const auto& [did, costume] : m_pCostumes)
        if (!listed(did)) unlocked->Add(did);
}

}  // namespace town
