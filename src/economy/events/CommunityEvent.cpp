/*
 * Builds a community event and its gifts from a loosely typed record and answers lookups and date
 * checks on it. The small readers at the top replace a missing or wrongly typed value with a
 * default, so construction goes on with incomplete data. Gifts are held in a list of pairs instead
 * of a map, which keeps sheet order at the price of a linear search.
 */
#include "economy/events/CommunityEvent.h"

#include "economy/events/CommunityEventReward.h"
#include "foundation/List.h"
#include "foundation/UtcDateText.h"

namespace town {

namespace {

// A null record, an absent key and a value that is not a string all give empty text.
std::string TextAt(const DictPtr& record, std::string_view key) {
    const Value* value = record ? record->Find(key) : nullptr;
    return value && value->IsString() ? value->AsString() : std::string();
}

// The caller chooses the fallback: -1 where the field is a reference that may be absent, 0 for
// sizes and positions.
int32_t IntAt(const DictPtr& record, std::string_view key, int32_t otherwise) {
    const Value* value = record ? record->Find(key) : nullptr;
    return value && value->IsInteger() ? value->AsInt32() : otherwise;
}

// Only a real boolean true counts; a number 1 or the text "true" reads as false.
bool FlagAt(const DictPtr& record, std::string_view key) {
    const Value* value = record ? record->Find(key) : nullptr;
    return value && value->IsBool() && value->AsBool();
}

}  // namespace

// A record without a did gets the id text "-1". Unreadable dates stay empty and keep RunsAt false.
CommunityEvent::CommunityEvent(const DictPtr& record)
    : m_sID(std::to_string(IntAt(record, "did", -1))),
      m_sName(TextAt(record, "name")),
      m_bHideUI(FlagAt(record, "hide_ui")),
      m_nValueID(IntAt(record, "value_did", -1)),
      m_nQuestPrereqID(IntAt(record, "prerequisite_quest", -1)),
      m_pStartDate(UtcDateText::Parse(TextAt(record, "start_date"))),
      m_pEndDate(UtcDateText::Parse(TextAt(record, "end_date"))),
      m_sEventButtonTexture(TextAt(record, "event_button_texture")),
      m_sTabOneTexture(TextAt(record, "tab_one_texture")),
      m_sTabTwoTexture(TextAt(record, "tab_two_texture")),
      m_sLeftBannerTexture(TextAt(record, "left_banner_texture")),
      m_sRightBannerTexture(TextAt(record, "right_banner_texture")),
      m_sRightBannerTitle(TextAt(record, "right_banner_title")),
      m_sRightBannerDescription(TextAt(record, "right_banner_description")),
      m_sIndividualFooterText(TextAt(record, "individual_footer_text")),
      m_sCommunityHeaderText(TextAt(record, "community_header_text")),
      m_sCommunityFooterText(TextAt(record, "community_footer_text")),
      m_sCommunityFooterAllUnlocksText(TextAt(record, "community_footer_all_unlocks_text")),
      m_sCommunityFooterTexture(TextAt(record, "community_footer_texture")),
      m_sQuestIcon(TextAt(record, "quest_icon")) {
    const Value* rewards = record ? record->Find("rewards") : nullptr;
    // List entries that are not dictionaries are passed over.
    if (rewards && rewards->IsList())
        for (const Value& gift : *rewards->AsList())
            if (gift.IsDictionary()) AddReward(std::make_shared<Reward>(gift.AsDictionary()));
}

// Keeps one gift per did. A repeated did replaces the gift but holds the first one's place: dids
// 7, 9, 7 give the order 7, 9 with the later record under 7.
void CommunityEvent::AddReward(const RewardPtr& reward) {
    if (!reward) return;
    const std::string key = std::to_string(reward->m_nID);
    for (auto& [id, held] : m_pRewards) {
        if (id == key) {
            held = reward;
            return;
        }
    }
    m_pRewards.emplace_back(key, reward);
}

CommunityEvent::RewardPtr CommunityEvent::GetReward(std::string_view id) const {
    for (const auto& [key, reward] : m_pRewards)
        if (key == id) return reward;
    return nullptr;
}

// Goes through plain decimal text, the form AddReward uses for its keys; a text id such as "07"
// would not find gift 7.
CommunityEvent::RewardPtr CommunityEvent::GetReward(int32_t id) const {
    return GetReward(std::to_string(id));
}

bool CommunityEvent::RunsAt(int64_t now) const {
    // Both dates must be present before they are dereferenced. With start 100 and end 200 the
    // event runs from 101 to 199.
    return m_pStartDate && m_pEndDate && *m_pStartDate < now && now < *m_pEndDate;
}

CommunityEvent::Reward::Reward(const DictPtr& record)
    : m_nID(IntAt(record, "did", 0)),
      m_sTexture(TextAt(record, "texture")),
      m_nWidth(IntAt(record, "width", 0)),
      m_nHeight(IntAt(record, "height", 0)),
      m_nDialogSequenceID(IntAt(record, "dialog_sequence", -1)),
      m_nAutoPlaceX(IntAt(record, "auto_place_x", 0)),
      m_nAutoPlaceY(IntAt(record, "auto_place_y", 0)),
      m_sType(TextAt(record, "entity_type")),
      m_bHideNameWhenLocked(FlagAt(record, "hide_name_when_locked")) {
    const std::string locked = TextAt(record, "locked_texture");
    // Empty text is not stored, so the member stays as its declaration leaves it.
    if (!locked.empty()) m_sLockedTexture = locked;
    const Value* lands = record ? record->Find("land_dids") : nullptr;
    if (lands && lands->IsList())
        for (const Value& land : *lands->AsList())
            if (land.IsInteger()) m_pLandIDs.push_back(land.AsInt32());
}

}  // namespace town
