// The client's copy of one community event: the player's and the community's values and gifts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace town {

class CirrantDictionary;

class CirrantCommunityEvent {
  public:
    // One gift: unlocked at a value, acquired once.
    class Reward {
      public:
        explicit Reward(const std::shared_ptr<CirrantDictionary>& pData);
        // Reads "giftDid" (a number or its decimal text), "valueNeeded", "unlocked", "acquired".
        void SetData(const std::shared_ptr<CirrantDictionary>& pData);
        void _SetAquired(bool flag) { m_bAcquired = flag; }

        int32_t m_nID = 0;
        int32_t m_nValue = 0;
        bool m_bUnlocked = false;
        bool m_bAcquired = false;
    };
    using RewardPtr = std::shared_ptr<Reward>;
    using Rewards = std::vector<RewardPtr>;

    CirrantCommunityEvent(const std::string& sEventID,
                          const std::shared_ptr<CirrantDictionary>& pData);
    // Nothing for no data; else the id, "value", "communityValue" and both gift lists (replaced).
    void SetData(const std::string& sEventID, const std::shared_ptr<CirrantDictionary>& pData);

    // Copies of the lists; the gifts themselves are shared.
    Rewards CommunityRewards() const { return mCommunityRewards; }
    void CommunityRewards(Rewards rewards) { mCommunityRewards = std::move(rewards); }
    Rewards IndividualRewards() const { return mIndividualRewards; }
    void IndividualRewards(Rewards rewards) { mIndividualRewards = std::move(rewards); }
    // The community gift with that id, else the individual one; none when absent.
    RewardPtr GetReward(int32_t nID) const;

    std::string m_sID;
    int32_t m_nValue = 0;
    int32_t m_nCommunityValue = 0;

  private:
    Rewards mCommunityRewards;
    Rewards mIndividualRewards;
};

}  // namespace town
