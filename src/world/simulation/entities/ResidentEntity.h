// The kind decorator of every walking character: residents, wanderers and construction workers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Cost.h"
#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "platform/engine/Vector2.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class Paytable;
class Task;

// Typed access to hunger and fullness, wishes, costumes, match bonus, paytables, hiding and
// fleeing, and quest presentation; plus the run-time fields of the task states and of the
// random pauses of wandering (not saved). Static helpers find and change a character's saved
// entry in the game-state dictionary.
class ResidentEntity : public EntityDecorator {
  public:
    // The resolved match-bonus paytables, filed in the variable bag as one object.
    using PaytableArray = std::vector<std::shared_ptr<Paytable>>;

    static constexpr const char* HUNGRY_AT = "hungry_at";
    static constexpr const char* FULLNESS_LENGTH = "fullness_length";
    static constexpr const char* FULLNESS_RUSH_COST = "fullness_rush_cost";
    static constexpr const char* WISH_PRODUCT_ID = "wish_product_id";
    static constexpr const char* PREV_WISH_PRODUCT_ID = "prev_wish_product_id";
    static constexpr const char* WISH_EXPIRES_AT = "wish_expires_at";
    static constexpr const char* WISH_COOLDOWN_MIN = "wish_cooldown_min";
    static constexpr const char* WISH_COOLDOWN_MAX = "wish_cooldown_max";
    static constexpr const char* WISH_DURATION = "wish_duration";
    static constexpr const char* LOADED_BONUS_PAYTABLES = "match_bonus_paytables";
    static constexpr const char* MATCH_BONUS = "match_bonus";
    static constexpr const char* HIDE_EXPIRES_AT = "hide_expires_at";
    static constexpr const char* HIDE_DURATION = "hide_duration";
    static constexpr const char* DISABLE_FLEE = "disable_flee";
    static constexpr const char* DISABLE_IF_WILL_FLEE = "disable_if_will_flee";
    static constexpr const char* JOIN_PAYTABLES = "join_paytables";
    static constexpr const char* COSTUME_DID = "costume_did";
    static constexpr const char* DEFAULT_COSTUME_DID = "default_costume_did";
    static constexpr const char* GROSS_ITEM_ID = "gross_items_wish_table_id";
    static constexpr const char* FORBIDDEN_ITEM_ID = "forbidden_items_wish_table_id";
    static constexpr const char* BONUS_PAYTABLE = "bonus_paytable";

    explicit ResidentEntity(Entity& toDecorate);

    // WANDERER when variable "wanderer" is true, else RESIDENT (workers too).
    EntityType Type() const override;

    bool Wanderer() const;
    void SetWanderer(bool value);
    bool Disabled() const;
    float TimerDuration() const;
    RewardDefinitionPtr FavoriteReward() const;
    RewardDefinitionPtr SatisfiedReward() const;
    uint64_t HungryAt() const;
    void SetHungryAt(uint64_t value);
    uint64_t FullnessLength() const;
    void SetFullnessLength(uint64_t value);
    CostPtr FullnessRushCostFull() const;
    void SetFullnessRushCostFull(const CostPtr& value);
    // A new null identity when absent.
    Identity Residence() const;
    void SetResidence(const Identity& value);
    std::optional<int32_t> HungerResourceId() const;
    void SetHungerResourceId(std::optional<int32_t> value);
    std::optional<int32_t> PreviousResourceId() const;
    void SetPreviousResourceId(std::optional<int32_t> value);
    std::optional<int32_t> CostumeDID() const;
    void SetCostumeDID(std::optional<int32_t> value);
    std::optional<int32_t> DefaultCostumeDID() const;
    int32_t WishTableDID() const;
    int32_t GrossItemsWishTableDID() const;
    int32_t ForbiddenItemsWishTableDID() const;
    int32_t WishCooldownMin() const;
    int32_t WishCooldownMax() const;
    int32_t WishDuration() const;
    std::optional<uint64_t> WishExpiresAt() const;
    void SetWishExpiresAt(std::optional<uint64_t> value);
    std::optional<uint64_t> HideExpiresAt() const;
    void SetHideExpiresAt(std::optional<uint64_t> value);
    int32_t HideDuration() const;
    int32_t AutoQuestIntro() const;
    int32_t AutoQuestOutro() const;
    // No value when absent, null or empty.
    std::optional<std::string> DialogPortrait() const;
    std::optional<std::string> QuestReminderIcon() const;
    // False when absent or empty.
    bool DisableFlee() const;
    void SetDisableFlee(std::optional<bool> value);
    bool DisableIfWillFlee() const;
    // True when absent or empty.
    bool JoinPaytables() const;
    // A list of UInt32.
    ListPtr BonusPaytableIds() const;
    std::shared_ptr<PaytableArray> BonusPaytables() const;
    void SetBonusPaytables(std::shared_ptr<PaytableArray> value);
    RewardPtr MatchBonus() const;
    void SetMatchBonus(const RewardPtr& value);

    // FullnessRushCostFull prorated by the share of the fullness period still to run; an empty
    // cost when the period has no length.
    CostPtr FullnessRushCostNow() const;
    // 0 right after a meal, rising to 1 at the hunger time; 1 when the period has no length.
    float FullnessPercentage() const;

    // False for a definition that is exempt from going home, else the field.
    bool HomeAvailability() const;
    void SetHomeAvailability(bool value);
    const RewardDefinitionPtr& ForcedBonusReward() const { return forcedBonusReward; }
    void SetForcedBonusReward(RewardDefinitionPtr value) { forcedBonusReward = std::move(value); }

    // Idle check: waits a whole number of seconds drawn from [min, max) of the shared random
    // source. A drawn wait of 0 counts as no check running.
    void StartCheckForIdle();
    void StartCheckForIdle(int32_t nDurationMin, int32_t nDurationMax);
    void StopCheckForIdle();
    bool CheckForIdle() const;
    // Resume check: the same over "idle.duration.min" and "idle.duration.max".
    void StartCheckForResume();
    void StartCheckForResume(int32_t nDurationMin, int32_t nDurationMax);
    void StopCheckForResume();
    bool CheckForResume() const;

    // The first element of gameState "farm" -> key whose "label" is unitId, or whose "did" is
    // did; null when none matches. A missing "farm", list, "label" or "did" fails.
    static DictPtr GetGameState(const DictPtr& gameState, const Identity& unitId,
                                std::string_view key);
    static DictPtr GetGameState(const DictPtr& gameState, int32_t did, std::string_view key);
    static DictPtr GetUnitGameState(const DictPtr& gameState, const Identity& unitId);
    static DictPtr GetUnitGameState(const DictPtr& gameState, int32_t did);
    static DictPtr GetWandererGameState(const DictPtr& gameState, const Identity& unitId);
    static DictPtr GetWandererGameState(const DictPtr& gameState, int32_t did);
    // Without a saved entry for the resident, logs an error naming it and changes nothing.
    static void UpdateHungerTimeInGameState(const DictPtr& gameState, const Identity& unitId,
                                            uint64_t hungerReadyTime);
    static void UpdateHungerTimeInUnitState(const DictPtr& unitState, uint64_t hungerReadyTime);
    static void SetActiveStatusInUnitState(const DictPtr& unitState, bool active);

    // Run-time fields (not saved).
    RewardDefinitionPtr forcedBonusReward;
    std::shared_ptr<Task> m_pTask;
    platform::Vector2 m_pTaskTargetPosition;
    bool m_bReachedTaskTarget = false;
    uint64_t idleTimer = 0;
    int32_t timeToNextIdle = 0;
    uint64_t resumeTimer = 0;
    int32_t timeToNextResume = 0;
    bool homeAvailability = false;

  private:
    // Share of the fullness period still to run (may lie outside 0..1); no value for a period
    // of no length.
    std::optional<double> FullnessLeft() const;
    // Whether a check started at timer with the given wait has run its course.
    static bool CheckElapsed(uint64_t timer, int32_t wait);
};

}  // namespace town
