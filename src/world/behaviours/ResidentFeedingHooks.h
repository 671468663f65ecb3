// What the resident wish, feeding and match-bonus states ask of the layers above them (records,
// wish tables, paytables, recipes, analytics and the backend): installed at start-up by
// session/LayerHooks.cpp. A step not installed (a bare world) is skipped and answers its default.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "content/CdfDictionary.h"
#include "content/Reward.h"
#include "gamestate/Identity.h"

namespace town {

class ResidentEntity;
class Simulated;
class Simulation;

class ResidentFeedingHooks {
  public:
    using WishTablePtr = CdfDictionary<int32_t>::Ptr;

    // Records "nw" for the resident's new wish.
    static inline std::function<void(Simulation&, Simulated& resident, int32_t wish,
                                     std::optional<int32_t> previous, uint64_t expiresAt)>
        RecordNewWish;
    // Records "fw" for the resident whose wish ran out.
    static inline std::function<void(Simulation&, Simulated& resident)> RecordFailWish;
    // Records "fu" for the fed resident with its food's reward (null for none) and the drop.
    static inline std::function<void(Simulation&, Simulated& resident, uint64_t hungerPeriod,
                                     int32_t food, std::optional<int32_t> previous,
                                     const RewardPtr& reward,
                                     const std::optional<Identity>& dropId)>
        RecordFeedUnit;
    // Records "emb" for the bonus earned.
    static inline std::function<void(Simulation&, Simulated& resident, const RewardPtr& bonus)>
        RecordEarnMatchBonus;
    // Records "cmb" for the bonus collected with its drop, and registers its pickup.
    static inline std::function<void(Simulation&, Simulated& resident, const RewardPtr& bonus,
                                     const std::optional<Identity>& dropId)>
        RecordCollectMatchBonus;

    // The wish table of that did; null when there is none.
    static inline std::function<WishTablePtr(Simulation&, int32_t did)> WishTable;
    // The table the resident wishes from: its worn costume's when that costume exists and names
    // a table that exists, else its own; null when that does not exist either.
    static inline std::function<WishTablePtr(Simulation&, const ResidentEntity&)> ResidentWishTable;
    // The sum of one spin of each of the resident's bonus paytables with the fed good as the
    // wager (the consolation reward when a table pays nothing); null when none pays for it.
    static inline std::function<RewardPtr(Simulation&, const ResidentEntity&, int32_t fedId)>
        SpinBonusPaytables;
    // The recipe counts as unlocked at once.
    static inline std::function<void(Simulation&, int32_t recipe)> ReserveRecipe;

    // The feeding and the collected bonus chest reported to analytics.
    static inline std::function<void(Simulation&, Simulated& resident, int32_t food,
                                     const RewardPtr& reward)>
        LogCharacterFeed;
    static inline std::function<void(Simulation&, Simulated& resident, const RewardPtr& bonus)>
        LogBonusChest;
    // Seasonal-games currency paid by a bonus, reported to the backend as food given to the
    // resident of that definition.
    static inline std::function<void(int32_t amount, int32_t residentDid)> AddFoodToCharacter;
};

}  // namespace town
