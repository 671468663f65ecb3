// One community event as the sheets define it: its value resource, dates, textures and gifts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Dictionary.h"

namespace town {

class CommunityEvent {
  public:
    class Reward;
    using RewardPtr = std::shared_ptr<Reward>;

    // From an event record of the sheet loader (its keys: "did", "value_did", "name", ...,
    // "rewards": the gift records in sheet order).
    explicit CommunityEvent(const DictPtr& record);
    CommunityEvent() = default;

    // The gift with that did, or none.
    RewardPtr GetReward(int32_t id) const;
    RewardPtr GetReward(std::string_view id) const;
    // The gifts in sheet order, keyed by their did text.
    const std::vector<std::pair<std::string, RewardPtr>>& Rewards() const { return m_pRewards; }
    void AddReward(const RewardPtr& reward);

    void SetActive(bool active) { m_bActive = active; }
    // Start < now < end, both exclusive; now in Unix seconds (UTC).
    bool RunsAt(int64_t now) const;

    // The event did as decimal text: the event's key everywhere.
    std::string m_sID;
    std::string m_sName;
    // True while the backend client holds an event with this id; false at load.
    bool m_bActive = false;
    // The HUD shows no event button while set.
    bool m_bHideUI = false;
    // Did of the resource whose amount is the event value.
    int32_t m_nValueID = -1;
    // Quest that must be completed before gifts are claimed; negative: none.
    int32_t m_nQuestPrereqID = -1;
    // Start and end in Unix seconds, UTC; an unreadable date never matches.
    std::optional<int64_t> m_pStartDate;
    std::optional<int64_t> m_pEndDate;
    std::string m_sEventButtonTexture;
    std::string m_sTabOneTexture;
    std::string m_sTabTwoTexture;
    std::string m_sLeftBannerTexture;
    std::string m_sRightBannerTexture;
    std::string m_sRightBannerTitle;
    std::string m_sRightBannerDescription;
    std::string m_sIndividualFooterText;
    std::string m_sCommunityHeaderText;
    std::string m_sCommunityFooterText;
    std::string m_sCommunityFooterAllUnlocksText;
    std::string m_sCommunityFooterTexture;
    std::string m_sQuestIcon;
    // Gift did text -> gift, in sheet order.
    std::vector<std::pair<std::string, RewardPtr>> m_pRewards;
};

}  // namespace town
