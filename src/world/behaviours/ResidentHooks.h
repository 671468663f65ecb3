// What the resident states ask of the layers above them (the task, paytable, wish-table and
// costume managers, the crowd manager, the session's mailbox and the play modes' windows): each
// step is installed at start-up by session/LayerHooks.cpp. A step not installed (a bare world in
// a test or tool) is skipped and answers its default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/CdfDictionary.h"
#include "content/Cost.h"
#include "content/Reward.h"
#include "foundation/List.h"
#include "foundation/Value.h"
#include "gamestate/Identity.h"

namespace town {

class BaseTransitionBinding;
class CostumeManager;
class Paytable;
class ResidentEntity;
class Session;
class Simulated;
class Simulation;

class ResidentHooks {
  public:
    using PaytableArray = std::vector<std::shared_ptr<Paytable>>;
    using WishTablePtr = CdfDictionary<int32_t>::Ptr;

    // The kinds of the first active task of a resident, as the task manager numbers them.
    static constexpr int32_t TASK_WANDER = 0;
    static constexpr int32_t TASK_ENTER = 1;
    static constexpr int32_t TASK_STAND = 2;
    static constexpr int32_t TASK_ACTIVATE = 3;

    // --- Loading and content checks ---------------------------------------------------------
    // The kind of the first active task (ready-to-collect ones included) of the resident; none
    // without one.
    static inline std::function<std::optional<int32_t>(Simulation&, int32_t did,
                                                       const Identity& id)>
        FirstActiveTaskType;
    // The paytables of the ids, in order: joined into one normalised table when join is set.
    static inline std::function<std::shared_ptr<PaytableArray>(Simulation&, const ListPtr& ids,
                                                               bool join)>
        BonusPaytables;
    // The wish table of the did; null when none.
    static inline std::function<WishTablePtr(Simulation&, int32_t did)> GetWishTable;
    // The game's costume manager; null without one.
    static inline std::function<const CostumeManager*(Simulation&)> Costumes;
    // Whether any of the paytables pays for the wager; validates each one's odds on the way.
    static inline std::function<bool(const PaytableArray&, int32_t wager)> PaytablesPay;

    // --- Going home and the window ----------------------------------------------------------
    // Hands the resident to the crowd manager, which takes it out of the world.
    static inline std::function<void(Simulation&, const std::shared_ptr<ResidentEntity>&)>
        StoreResident;
    // Whether the task manager sees the resident in a task (any tasking state but none).
    static inline std::function<bool(Simulation&, Simulated& resident)> InTask;
    // The play modes' window transition of a resident: "UnitBusy" when busy, else "UnitIdle".
    static inline std::function<std::shared_ptr<BaseTransitionBinding>(Simulated& resident,
                                                                       bool busy)>
        UnitTransition;
    // Takes the key out of the session's mailbox (nothing when it is not there).
    static inline std::function<void(Session&, const std::string& key)> TakeFromMailbox;

    // --- Hunger, wishes, feeding and bonus (added with those states) -------------------------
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
    // Records "rh" for a rushed fullness with its cost and the new hunger time.
    static inline std::function<void(Simulation&, Simulated& resident, const CostPtr& cost,
                                     uint64_t hungryAt)>
        RecordRushHunger;
    // The sum of one spin of each of the resident's bonus paytables with the fed good as the
    // wager (the consolation reward when a table pays nothing); null when none pays for it.
    static inline std::function<RewardPtr(Simulation&, const ResidentEntity&, int32_t fedId)>
        SpinBonusPaytables;
    // The recipe counts as unlocked at once.
    static inline std::function<void(Simulation&, int32_t recipe)> ReserveRecipe;
    // The products whose whole ingredient chain is unlocked, in ascending order, read in place
    // (the wish choice asks every wish); none without a crafting manager.
    static inline std::function<std::span<const int32_t>(Simulation&)> UnlockedProducts;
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
