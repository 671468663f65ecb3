/*
 * Builds a task description from a content definition and a task's saved form, then writes it out
 * again whole or as its identity part. The KEYS table drives all of it: Build reads each key by
 * its listed kind, and the two public key lists are cut from the table by position. The result
 * goes into m_pData, which the accessors read. The constructor derives the reward and the bonus
 * flag from it, so it must be filled first.
 */
#include "economy/tasks/TaskData.h"

#include "foundation/DictPriority.h"

namespace town {

namespace {

// Selects which DictPriority reader Read uses for a key; a new kind needs a case there.
enum class Kind { Int, Float, Bool, Text, Dict };

// One row of the table: the dictionary key and the type its value is read as.
struct KeyKind {
    const char* key;
    Kind kind;
};

using T = TaskData;

// Every key with the type of its value: invariable keys first, then variable ones.
constexpr std::array<KeyKind, 41> KEYS = {{
    {T::sDID, Kind::Int},
    {T::sSOURCE_DID, Kind::Int},
    {T::sTARGET_DID, Kind::Int},
    {T::sPARTNER_DID, Kind::Int},
    {T::sMICRO_EVENT_DID, Kind::Int},
    {T::sACTIVE_QUEST_DID, Kind::Int},
    {T::sQUEST_UNLOCK_DID, Kind::Int},
    {T::sMIN_LEVEL, Kind::Int},
    {T::sTARGET_TYPE, Kind::Text},
    {T::sSOURCE_COSTUME_DID, Kind::Int},
    {T::sPARTNER_COSTUME_DID, Kind::Int},
    {T::sTASK_TYPE, Kind::Int},
    {T::sQUEST_RELOCK_DID, Kind::Int},
    {T::sQUEST_REUNLOCK_DID, Kind::Int},
    {T::sUPGRADE_BUILDING_DID, Kind::Int},
    {T::sDURATION, Kind::Int},
    {T::sNAME, Kind::Text},
    {T::sREWARD, Kind::Dict},
    {T::sPOS_OFFSET_X, Kind::Int},
    {T::sPOS_OFFSET_Y, Kind::Int},
    {T::sPARTNER_POS_OFFSET_X, Kind::Int},
    {T::sPARTNER_POS_OFFSET_Y, Kind::Int},
    {T::sMOVEMENT_SPEED, Kind::Float},
    {T::sHIDDEN_UNTIL_UNLOCKED, Kind::Bool},
    {T::sWANDER_TIME, Kind::Float},
    {T::sIDLE_TIME, Kind::Float},
    {T::sSOURCE_DISPLAY_STATE_WALK, Kind::Text},
    {T::sPARTNER_DISPLAY_STATE_WALK, Kind::Text},
    {T::sSOURCE_DISPLAY_STATE_IDLE, Kind::Text},
    {T::sPARTNER_DISPLAY_STATE_IDLE, Kind::Text},
    {T::sTARGET_DISPLAY_STATE, Kind::Text},
    {T::sSTART_VO, Kind::Text},
    {T::sFINISH_VO, Kind::Text},
    {T::sSTART_SOUND, Kind::Text},
    {T::sFINISH_SOUND, Kind::Text},
    {T::sSOURCE_FLIPPED, Kind::Bool},
    {T::sPARTNER_FLIPPED, Kind::Bool},
    {T::sEVENT_ONLY, Kind::Bool},
    {T::sSORT_ORDER, Kind::Int},
    {T::sREPEATABLE, Kind::Bool},
    {T::sPAYTABLE_REWARD_ICON, Kind::Text},
}};

// Splits KEYS by position: index 14, upgrade_building_did, is the last invariable key and index
// 15, duration, the first variable one. A key added to the first group must raise this number and
// the array sizes with it.
constexpr size_t INVARIABLE_COUNT = 15;

// Looks in first, then in second, for the key.
Value Read(const KeyKind& key, const DictPtr& first, const DictPtr& second) {
    switch (key.kind) {
        case Kind::Int:
            return DictPriority::Int(key.key, first, second);
        case Kind::Float:
            return DictPriority::Float(key.key, first, second);
        case Kind::Bool:
            return DictPriority::Bool(key.key, first, second);
        case Kind::Text:
            return DictPriority::String(key.key, first, second);
        case Kind::Dict:
            // Leaves the switch for the return below it, so the function ends in a return for
            // whatever kind comes in.
            break;
    }
    return DictPriority::Dict(key.key, first, second);
}

// Sets every key of the table, including those found in neither dictionary, so lookups in the
// description always meet an entry. If a saved task says duration 60 and the definition 90, the
// result is 90; with no definition it is 60.
DictPtr Build(const DictPtr& database, const DictPtr& saved) {
    auto data = Dictionary::Create(KEYS.size());
    for (size_t i = 0; i < KEYS.size(); ++i) {
        // Beside a definition the saved form names only who takes part and what the task is.
        const DictPtr& first = i < INVARIABLE_COUNT || !database ? saved : nullptr;
        data->Set(KEYS[i].key, Read(KEYS[i], first, database));
    }
    return data;
}

// Copies N consecutive key names beginning at start; start + N must not pass the end of KEYS.
template <size_t N>
std::array<const char*, N> KeysFrom(size_t start) {
    std::array<const char*, N> keys{};
    for (size_t i = 0; i < N; ++i) keys[i] = KEYS[start + i].key;
    return keys;
}

}  // namespace

// Cut from the same table that Build uses, so the lists and the stored data cannot disagree about
// a key's group. The sizes 15 and 26 add up to its 41 rows.
const std::array<const char*, 15> TaskData::sInvariableKeys = KeysFrom<15>(0);
const std::array<const char*, 26> TaskData::sVariableKeys = KeysFrom<26>(INVARIABLE_COUNT);

TaskData::TaskData(const DictPtr& pDatabaseData, const DictPtr& pInvariableData)
    : m_pData(Build(pDatabaseData, pInvariableData)) {
    m_pRewardData = Reward::FromDict(m_pData.Item(sREWARD).AsDictionary());
    // Reads through the accessors, which works only because m_pData was set in the initialiser
    // list.
    if (m_sPaytableRewardIcon() != "n/a") tasksHasBonus.push_back(m_nDID());
}

int32_t TaskData::GetDictPriorityInt(std::string_view sKey, const DictPtr& pDictOne,
                                     const DictPtr& pDictTwo) {
    return DictPriority::Int(sKey, pDictOne, pDictTwo);
}

float TaskData::GetDictPriorityFloat(std::string_view sKey, const DictPtr& pDictOne,
                                     const DictPtr& pDictTwo) {
    return DictPriority::Float(sKey, pDictOne, pDictTwo);
}

bool TaskData::GetDictPriorityBool(std::string_view sKey, const DictPtr& pDictOne,
                                   const DictPtr& pDictTwo) {
    return DictPriority::Bool(sKey, pDictOne, pDictTwo);
}

std::string TaskData::GetDictPriorityString(std::string_view sKey, const DictPtr& pDictOne,
                                            const DictPtr& pDictTwo) {
    return DictPriority::String(sKey, pDictOne, pDictTwo);
}

DictPtr TaskData::GetDictPriorityDict(std::string_view sKey, const DictPtr& pDictOne,
                                      const DictPtr& pDictTwo) {
    return DictPriority::Dict(sKey, pDictOne, pDictTwo);
}

ListPtr TaskData::GetDictPriorityList(std::string_view sKey, const DictPtr& pDictOne,
                                      const DictPtr& pDictTwo) {
    return DictPriority::List(sKey, pDictOne, pDictTwo);
}

platform::Vector2 TaskData::m_pPosOffsetFromTarget() const {
    // Offsets are stored as whole numbers and become floats only here.
    return {static_cast<float>(Int(sPOS_OFFSET_X)), static_cast<float>(Int(sPOS_OFFSET_Y))};
}

platform::Vector2 TaskData::m_pPartnerPosOffsetFromTarget() const {
    return {static_cast<float>(Int(sPARTNER_POS_OFFSET_X)),
            static_cast<float>(Int(sPARTNER_POS_OFFSET_Y))};
}

DictPtr TaskData::ToDict() const {
    // The outer dictionary is new, so adding or replacing keys in it leaves this description
    // alone. Task relies on this form as the definition under its saved keys.
    auto dict = Dictionary::Create(KEYS.size());
    for (const KeyKind& key : KEYS) dict->Set(key.key, m_pData.Item(key.key));
    return dict;
}

DictPtr TaskData::GetInvariableData() const {
    // A new dictionary on each call: Task adds its times and target to it without changing a
    // description that other tasks may share.
    auto dict = Dictionary::Create(INVARIABLE_COUNT);
    for (const char* key : sInvariableKeys) dict->Set(key, m_pData.Item(key));
    return dict;
}

int32_t TaskData::CompareTo(const TaskData* other) const {
    if (!other) return 1;
    const int32_t mine = m_nSortOrder(), theirs = other->m_nSortOrder();
    // Compares instead of subtracting, because the difference of two far-apart orders, such as
    // 2000000000 and -2000000000, does not fit in int32_t.
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

}  // namespace town
