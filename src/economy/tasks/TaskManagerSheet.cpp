// Reading the "Tasks" sheet into task definitions.
#include <array>
#include <optional>
#include <string>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

constexpr const char* SHEET = "Tasks";

using T = TaskData;

// How LoadTaskSheet reads a cell. A Flag is an integer cell that is true only at exactly 1; 0, 2
// and -1 all give false.
enum class Cell { Int, Flag, Float, Text };

// Definition key <- sheet column. Numbers come from the row the "id" names, texts from the
// walked row (the reward's icon and the movement type, read apart, from the id row).
struct Column {
    // The key under which TaskData finds the value in its dictionary.
    const char* key;
    // The header text looked up in the sheet; if it is not found, no task is loaded at all.
    const char* column;
    Cell cell;
};

// The did column must stay first, since LoadTaskSheet reads the did through columns[0]. The size
// must be raised with each new entry, and a smaller list than the size would leave null names at
// the end.
constexpr std::array<Column, 38> COLUMNS = {{
    {T::sDID, "did", Cell::Int},
    {T::sSOURCE_DID, "source unit did", Cell::Int},
    {T::sTARGET_DID, "target did", Cell::Int},
    {T::sSOURCE_COSTUME_DID, "source unit required costume", Cell::Int},
    {T::sPARTNER_COSTUME_DID, "partner required costume", Cell::Int},
    {T::sMICRO_EVENT_DID, "micro event did", Cell::Int},
    {T::sACTIVE_QUEST_DID, "active during quest did", Cell::Int},
    {T::sQUEST_UNLOCK_DID, "quest unlock did", Cell::Int},
    {T::sDURATION, "duration", Cell::Int},
    {T::sMIN_LEVEL, "min level", Cell::Int},
    {T::sPOS_OFFSET_X, "position offset from target x", Cell::Int},
    {T::sPOS_OFFSET_Y, "position offset from target y", Cell::Int},
    {T::sPARTNER_POS_OFFSET_X, "partner position offset from target x", Cell::Int},
    {T::sPARTNER_POS_OFFSET_Y, "partner position offset from target y", Cell::Int},
    {T::sSORT_ORDER, "sort order", Cell::Int},
    {T::sHIDDEN_UNTIL_UNLOCKED, "hidden until unlocked", Cell::Flag},
    {T::sSOURCE_FLIPPED, "source facing", Cell::Flag},
    {T::sPARTNER_FLIPPED, "partner facing", Cell::Flag},
    {T::sEVENT_ONLY, "event only", Cell::Flag},
    {T::sREPEATABLE, "repeatable", Cell::Flag},
    {T::sQUEST_RELOCK_DID, "quest relock did", Cell::Int},
    {T::sQUEST_REUNLOCK_DID, "quest re-unlock did", Cell::Int},
    {T::sUPGRADE_BUILDING_DID, "upgrade building did", Cell::Int},
    {T::sWANDER_TIME, "wander time", Cell::Float},
    {T::sIDLE_TIME, "idle time", Cell::Float},
    {T::sMOVEMENT_SPEED, "movement speed", Cell::Float},
    {T::sNAME, "name", Cell::Text},
    {T::sTARGET_TYPE, "target type", Cell::Text},
    {T::sSOURCE_DISPLAY_STATE_WALK, "source unit display state walk", Cell::Text},
    {T::sPARTNER_DISPLAY_STATE_WALK, "partner display state walk", Cell::Text},
    {T::sSOURCE_DISPLAY_STATE_IDLE, "source unit display state idle", Cell::Text},
    {T::sPARTNER_DISPLAY_STATE_IDLE, "partner display state idle", Cell::Text},
    {T::sTARGET_DISPLAY_STATE, "target display state", Cell::Text},
    {T::sSTART_VO, "start vo", Cell::Text},
    {T::sFINISH_VO, "finish vo", Cell::Text},
    {T::sSTART_SOUND, "start sound", Cell::Text},
    {T::sFINISH_SOUND, "finish sound", Cell::Text},
    {T::sPAYTABLE_REWARD_ICON, "paytable reward icon", Cell::Text},
}};

// The columns that build the reward (3 is the soft currency, 5 experience) and the task type.
enum Extra { THOUGHT_ICON, GOLD, SPECIAL_DID, SPECIAL_AMOUNT, XP, MOVEMENT_TYPE, EXTRA_COUNT };
// Indexed by Extra, so the names must stand in the order of its enumerators.
constexpr std::array<const char*, EXTRA_COUNT> EXTRA_COLUMNS = {
    "reward thought icon",   "reward gold", "reward special did",
    "reward special amount", "reward xp",   "movement type"};

// "wander" 0, "enter" 1, "stand" 2, "activate" 3, exactly; none for any other text.
std::optional<int32_t> TaskType(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The position is the stored number, so reordering the names would change the type of existing
    // tasks.
    constexpr std::array<const char*, 4> TYPES = {"wander", "enter", "stand", "activate"};
    for (size_t i = 0; i < TYPES.size(); ++i)
        if (*text == TYPES[i]) return static_cast<int32_t>(i);
    return std::nullopt;
}

// Adds to an amount already listed, so a special reward of the soft currency or experience
// beside the gold or xp column pays both.
void AddAmount(const DictPtr& resources, const std::string& did, int32_t amount) {
    // With 100 already listed under "3", adding 50 gives 150; a did not yet listed starts from 0.
    const Value* listed = resources->Find(did);
    resources->Set(did, (listed ? listed->AsInt32() : 0) + amount);
}

}  // namespace

void TaskManager::LoadTaskSheet(const DatabaseManager& database) {
    NumberedRowWalk walk(database, SHEET);
    // An unusable sheet leaves the manager without definitions, and each task did is then unknown.
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();
    std::array<int32_t, COLUMNS.size()> columns{};
    std::array<int32_t, EXTRA_COUNT> extras{};
    bool complete = true;
    auto find = [&](const char* name) {
        const int32_t index = database.GetColumnIndexInSheet(sheet, name);
        if (index < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": missing column " + name);
            // The search goes on after a missing column, so one run logs all of them before the
            // load is given up.
            complete = false;
        }
        return index;
    };
    for (size_t i = 0; i < COLUMNS.size(); ++i) columns[i] = find(COLUMNS[i].column);
    for (size_t i = 0; i < EXTRA_COUNT; ++i) extras[i] = find(EXTRA_COLUMNS[i]);
    if (!complete) return;

    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // An id without a row is logged and skipped; the walk carries on with the next.
        if (step.row < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": no row for id " + std::to_string(step.id));
            continue;
        }
        const int32_t did = database.GetIntCell(sheet, step.row, columns[0]);
        // The first row of a did wins and later ones are dropped. Testing before anything is built
        // keeps the map and the list at one entry for each did.
        if (m_pTaskDatas.count(did)) {
            MVUtils::ErrorLog("Task Collision! DID: " + std::to_string(did));
            continue;
        }
        const std::optional<int32_t> type =
            TaskType(database.GetStringCell(sheet, step.row, extras[MOVEMENT_TYPE]));
        // A row of unknown movement type is dropped without a log entry. Its did is not taken, so
        // a later row with the same did can still be loaded.
        if (!type) continue;

        auto row = Dictionary::Create();
        for (size_t i = 0; i < COLUMNS.size(); ++i) {
            const Column& c = COLUMNS[i];
            switch (c.cell) {
                case Cell::Int:
                    row->Set(c.key, database.GetIntCell(sheet, step.row, columns[i]));
                    break;
                case Cell::Flag:
                    row->Set(c.key, database.GetIntCell(sheet, step.row, columns[i]) == 1);
                    break;
                case Cell::Float:
                    row->Set(c.key, database.GetFloatCell(sheet, step.row, columns[i]));
                    break;
                case Cell::Text:
                    row->Set(c.key,
                             Value(database.GetStringCell(sheet, step.walkedRow, columns[i])));
                    break;
            }
        }
        // No column supplies a partner, so tasks from the sheet have none. The negative did makes
        // AddBlocksOfPartner return at once, whatever the partner costume column says.
        row->Set(T::sPARTNER_DID, -1);

        auto resources = Dictionary::Create();
        const int32_t gold = database.GetIntCell(sheet, step.row, extras[GOLD]);
        const int32_t special = database.GetIntCell(sheet, step.row, extras[SPECIAL_DID]);
        const int32_t xp = database.GetIntCell(sheet, step.row, extras[XP]);
        // Amounts of 0 or less add no entry for gold and xp, while a special reward counts from
        // did 0 upwards and its amount is taken as it is. Gold 100, special did 3 with amount 20
        // and xp 5 give "3": 120 and "5": 5.
        if (gold > 0) AddAmount(resources, "3", gold);
        if (special >= 0)
            AddAmount(resources, std::to_string(special),
                      database.GetIntCell(sheet, step.row, extras[SPECIAL_AMOUNT]));
        if (xp > 0) AddAmount(resources, "5", xp);
        auto reward = Dictionary::Create();
        reward->Set("resources", resources);
        reward->Set("thought_icon",
                    Value(database.GetStringCell(sheet, step.row, extras[THOUGHT_ICON])));
        // The reward and the type have no entry in COLUMNS; they must be set before TaskData is
        // built from the row below.
        row->Set(T::sREWARD, reward);
        row->Set(T::sTASK_TYPE, *type);

        auto data = std::make_shared<TaskData>(row, nullptr);
        // Both containers share one object: the map serves lookups by did, the list keeps the
        // order of the sheet.
        m_pTaskDatas.emplace(did, data);
        m_pTaskDataList.push_back(data);
    }
}

}  // namespace town
