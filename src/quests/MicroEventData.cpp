#include "quests/MicroEventData.h"

#include "backend/accounts/CirrantTime.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// The first of the two dictionaries that holds the key; null when neither does.
const DictPtr* Holder(std::string_view key, const DictPtr& first, const DictPtr& second) {
    if (first && first->ContainsKey(key)) return &first;
    if (second && second->ContainsKey(key)) return &second;
    return nullptr;
}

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

int32_t MicroEventData::GetDictPriorityInt(std::string_view key, const DictPtr& first,
                                           const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadInt(*d, key) : 0;
}

int64_t MicroEventData::GetDictPriorityLong(std::string_view key, const DictPtr& first,
                                            const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadLong(*d, key) : 0;
}

float MicroEventData::GetDictPriorityFloat(std::string_view key, const DictPtr& first,
                                           const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadFloat(*d, key) : 0.0f;
}

bool MicroEventData::GetDictPriorityBool(std::string_view key, const DictPtr& first,
                                         const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadBool(*d, key) : false;
}

std::string MicroEventData::GetDictPriorityString(std::string_view key, const DictPtr& first,
                                                  const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    return d ? MVUtils::LoadString(*d, key).value_or("") : std::string();
}

DictPtr MicroEventData::GetDictPriorityDict(std::string_view key, const DictPtr& first,
                                            const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    DictPtr found = d ? MVUtils::LoadDict(*d, key) : nullptr;
    return found ? found : Dictionary::Create();
}

ListPtr MicroEventData::GetDictPriorityList(std::string_view key, const DictPtr& first,
                                            const DictPtr& second) {
    const DictPtr* d = Holder(key, first, second);
    ListPtr found = d ? MVUtils::LoadList(*d, key, ListKind::Any) : nullptr;
    return found ? found : List::Create();
}

DictPtr MicroEventData::ToDict() const {
    auto dict = Dictionary::Create();
    for (const std::string& key : InvariableKeys()) dict->Set(key, m_pData.Item(key));
    for (const std::string& key : VariableKeys()) dict->Set(key, m_pData.Item(key));
    return dict;
}

DictPtr MicroEventData::GetInvariableData() const {
    auto dict = Dictionary::Create();
    for (const std::string& key : InvariableKeys()) dict->Set(key, m_pData.Item(key));
    return dict;
}

bool MicroEventData::IsActive() const {
    const int64_t now = CirrantTime::AdjustedServerTime();
    return m_lStartDate() <= now && now <= m_lEndDate();
}

}  // namespace town
