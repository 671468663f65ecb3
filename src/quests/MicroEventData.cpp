/*
 * Merges saved keys over a sheet row into one dictionary with six fixed keys, which the accessors,
 * the copies and the date window test then read. The merge happens once, in the constructor, so
 * later changes to either source's keys are not seen. The two key lists decide what ToDict and
 * GetInvariableData copy out.
 */
#include "quests/MicroEventData.h"

#include "backend/accounts/CirrantTime.h"
#include "foundation/DictPriority.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Saved goes first in each call and so wins. With saved {did 7, closed_event true} and a row {did
// 7, name "Fair", closed_event false}, the result has "Fair" from the row and true from the saved
// data. All six keys are set even when both sources are null, so the accessors find each one;
// other saved keys, such as "start_time", are dropped.
DictPtr Merge(const DictPtr& database, const DictPtr& saved) {
    auto data = Dictionary::Create();
    data->Set(MicroEventData::DID,
              MicroEventData::GetDictPriorityInt(MicroEventData::DID, saved, database));
    data->Set(MicroEventData::NAME,
              MicroEventData::GetDictPriorityString(MicroEventData::NAME, saved, database));
    data->Set(MicroEventData::CLOSED_EVENT,
              MicroEventData::GetDictPriorityBool(MicroEventData::CLOSED_EVENT, saved, database));
    data->Set(MicroEventData::START_DATE,
              MicroEventData::GetDictPriorityLong(MicroEventData::START_DATE, saved, database));
    data->Set(MicroEventData::END_DATE,
              MicroEventData::GetDictPriorityLong(MicroEventData::END_DATE, saved, database));
    data->Set(MicroEventData::CLOSE_DIALOG_SEQUENCE_DID,
              MicroEventData::GetDictPriorityInt(MicroEventData::CLOSE_DIALOG_SEQUENCE_DID, saved,
                                                 database));
    return data;
}

}  // namespace

// A new property needs a line in Merge as well as a place in one of these two lists, since ToDict
// reads each listed key from the merged data.
const std::vector<std::string>& MicroEventData::InvariableKeys() {
    static const std::vector<std::string> keys = {DID};
    return keys;
}

const std::vector<std::string>& MicroEventData::VariableKeys() {
    static const std::vector<std::string> keys = {NAME, CLOSED_EVENT, START_DATE, END_DATE,
                                                  CLOSE_DIALOG_SEQUENCE_DID};
    return keys;
}

MicroEventData::MicroEventData(const DictPtr& pDatabaseData, const DictPtr& pInvariableData)
    : m_pData(Merge(pDatabaseData, pInvariableData)) {}

// The order of the arguments is the priority, here and in the getters below: swapping them in
// Merge would let the sheet's row override what was saved.
int32_t MicroEventData::GetDictPriorityInt(std::string_view key, const DictPtr& first,
                                           const DictPtr& second) {
    return DictPriority::Int(key, first, second);
}

int64_t MicroEventData::GetDictPriorityLong(std::string_view key, const DictPtr& first,
                                            const DictPtr& second) {
    return DictPriority::Long(key, first, second);
}

float MicroEventData::GetDictPriorityFloat(std::string_view key, const DictPtr& first,
                                           const DictPtr& second) {
    return DictPriority::Float(key, first, second);
}

bool MicroEventData::GetDictPriorityBool(std::string_view key, const DictPtr& first,
                                         const DictPtr& second) {
    return DictPriority::Bool(key, first, second);
}

std::string MicroEventData::GetDictPriorityString(std::string_view key, const DictPtr& first,
                                                  const DictPtr& second) {
    return DictPriority::String(key, first, second);
}

DictPtr MicroEventData::GetDictPriorityDict(std::string_view key, const DictPtr& first,
                                            const DictPtr& second) {
    return DictPriority::Dict(key, first, second);
}

ListPtr MicroEventData::GetDictPriorityList(std::string_view key, const DictPtr& first,
                                            const DictPtr& second) {
    return DictPriority::List(key, first, second);
}

// The result is a new dictionary. MicroEvent passes it as the database side when it merges a
// definition under saved keys, so a key left out here would fall back to its default there.
DictPtr MicroEventData::ToDict() const {
    auto dict = Dictionary::Create();
    for (const std::string& key : InvariableKeys()) dict->Set(key, m_pData.Item(key));
    for (const std::string& key : VariableKeys()) dict->Set(key, m_pData.Item(key));
    return dict;
}

// Holds the did alone, unlike the method of the same name in MicroEvent, which writes the state of
// a run.
DictPtr MicroEventData::GetInvariableData() const {
    auto dict = Dictionary::Create();
    for (const std::string& key : InvariableKeys()) dict->Set(key, m_pData.Item(key));
    return dict;
}

// With a start of 100 and an end of 200, the times 100 and 200 are inside and 201 is not. The
// closed flag of a running event is not looked at.
bool MicroEventData::IsActive() const {
    const int64_t now = CirrantTime::AdjustedServerTime();
    return m_lStartDate() <= now && now <= m_lEndDate();
}

}  // namespace town
