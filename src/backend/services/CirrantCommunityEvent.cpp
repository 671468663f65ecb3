/*
 * Turns the dictionaries of the server's replies into community events and their gifts. An event's
 * SetData reads two numbers and two gift lists; a list element becomes a Reward once GiftID can
 * read its id, and Reward::SetData then reads that id again with the other fields. A missing or
 * wrongly typed number or flag becomes 0 or false, so one bad field does not spoil the rest. Gifts
 * are shared pointers: a change made through GetReward shows in the event until the next SetData
 * with data builds new ones.
 */
#include "backend/services/CirrantCommunityEvent.h"

#include <charconv>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

// Null when the entry is not a plain value, for example a list. Callers make sure that data itself
// is not null.
std::shared_ptr<CirrantValue> ValueOf(const std::shared_ptr<CirrantDictionary>& data,
                                      std::string_view key) {
    return std::dynamic_pointer_cast<CirrantValue>(data->objectWithKey(key));
}

int32_t IntOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    auto value = ValueOf(data, key);
    // No conversion here: the text "5" gives 0, while a gift id may be text.
    return value && value->Type() == CirrantObjectBase::IsType::Int ? CirrantValue::ToInt(value)
                                                                    : 0;
}

bool FlagOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    auto value = ValueOf(data, key);
    // The number 1 is not a flag and reads as false.
    return value && value->Type() == CirrantObjectBase::IsType::Boolean && value->IntVal() != 0;
}

// The gift id: a number or its decimal text; false for anything else.
bool GiftID(const std::shared_ptr<CirrantDictionary>& data, int32_t& id) {
    const std::string text = CirrantValue::ToText(ValueOf(data, "giftDid")).value_or("");
    // The end check refuses trailing characters: "12a" parses as 12 but stops at the "a", so the
    // result is false although id already holds 12. Callers therefore use id after true alone.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The gifts of a reply list; an element that is not a gift with a readable id is skipped.
CirrantCommunityEvent::Rewards RewardsOf(const std::shared_ptr<CirrantDictionary>& data,
                                         std::string_view key) {
    CirrantCommunityEvent::Rewards rewards;
    auto list =
        std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(data->objectWithKey(key));
    // A reply without the list gives an empty one, which replaces the gifts the event had.
    if (!list) {
        CirrantDebug::Log("CirrantCommunityEvent: no \"" + std::string(key) + "\" in the reply",
                          CirrantDebug::LogType::Warning);
        return rewards;
    }
    for (int32_t i = 0; i < list->count(); ++i) {
        auto gift = std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i));
        int32_t id = 0;
        if (gift && GiftID(gift, id)) {
            rewards.push_back(std::make_shared<CirrantCommunityEvent::Reward>(gift));
            continue;
        }
        CirrantDebug::Log(
            "CirrantCommunityEvent: skipped an unreadable gift in \"" + std::string(key) + "\"",
            CirrantDebug::LogType::Warning);
    }
    return rewards;
}

}  // namespace

CirrantCommunityEvent::Reward::Reward(const std::shared_ptr<CirrantDictionary>& pData) {
    SetData(pData);
}

void CirrantCommunityEvent::Reward::SetData(const std::shared_ptr<CirrantDictionary>& pData) {
    if (!pData) return;
    int32_t id = 0;
    // Falls back to 0 explicitly, because a refused text such as "12a" has still written to id.
    m_nID = GiftID(pData, id) ? id : 0;
    m_nValue = IntOf(pData, "valueNeeded");
    m_bUnlocked = FlagOf(pData, "unlocked");
    m_bAcquired = FlagOf(pData, "acquired");
}

CirrantCommunityEvent::CirrantCommunityEvent(const std::string& sEventID,
                                             const std::shared_ptr<CirrantDictionary>& pData) {
    SetData(sEventID, pData);
}

void CirrantCommunityEvent::SetData(const std::string& sEventID,
                                    const std::shared_ptr<CirrantDictionary>& pData) {
    // Without data an existing event keeps its values, and a newly constructed one keeps an empty
    // id and zeros.
    if (!pData) return;
    m_sID = sEventID;
    m_nValue = IntOf(pData, "value");
    m_nCommunityValue = IntOf(pData, "communityValue");
    mCommunityRewards = RewardsOf(pData, "communityGifts");
    mIndividualRewards = RewardsOf(pData, "individualGifts");
}

CirrantCommunityEvent::RewardPtr CirrantCommunityEvent::GetReward(int32_t nID) const {
    // Goes through pointers so that neither list is copied.
    for (const Rewards* list : {&mCommunityRewards, &mIndividualRewards})
        for (const RewardPtr& reward : *list)
            if (reward->m_nID == nID) return reward;
    return nullptr;
}

}  // namespace town
