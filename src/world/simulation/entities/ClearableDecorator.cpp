/*
 * Describes what clearing an object costs, takes and yields, and tracks its progress through a
 * single stored completion time. The progress queries derive their answers from that time, so no
 * separate state flag has to be kept in step.
 */
#include "world/simulation/entities/ClearableDecorator.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

uint64_t ClearableDecorator::ClearTime() const {
    return PropertyBag::Get<uint64_t>(Invariable(), "time.clear");
}

float ClearableDecorator::ClearTimerDuration() const {
    return PropertyBag::Get<float>(Invariable(), "timer_duration");
}

CostPtr ClearableDecorator::ClearCost() const {
    return PropertyBag::GetObject<Cost>(Invariable(), "cost");
}

CostPtr ClearableDecorator::ClearingRushCost() const {
    return PropertyBag::GetObject<Cost>(Invariable(), "clear_rush_cost");
}

RewardDefinitionPtr ClearableDecorator::ClearingReward() const {
    return PropertyBag::GetObject<RewardDefinition>(Invariable(), "clearing_reward");
}

std::optional<uint64_t> ClearableDecorator::ClearCompleteTime() const {
    return PropertyBag::GetNullable<uint64_t>(Variable(), "clearCompleteTime");
}

void ClearableDecorator::SetClearCompleteTime(std::optional<uint64_t> value) {
    Variable().SetItem("clearCompleteTime", PropertyBag::ToValue(value));
}

bool ClearableDecorator::HasStartedClearing() const {
    if (!Variable().ContainsKey("clearCompleteTime")) return false;
    auto complete = ClearCompleteTime();
    // Absent or 0 means not started. A null value counts as started, yet IsClearing reports false
    // for it.
    return !complete || *complete != 0;
}

bool ClearableDecorator::IsClearing(uint64_t utcNow) const {
    if (!HasStartedClearing()) return false;
    auto complete = ClearCompleteTime();
    // The end is exclusive: with completion at 500, 499 is still clearing and 500 is not.
    return complete && utcNow < *complete;
}

uint64_t ClearableDecorator::ClearTimeRemaining() const {
    auto complete = ClearCompleteTime();
    const uint64_t now = MVUtils::EpochTime();
    // Reads the clock itself and stops at 0: with completion at 500, 480 gives 20 and 510 gives 0.
    return complete && *complete > now ? *complete - now : 0;
}

uint64_t ClearableDecorator::RemainingTime(uint64_t utcNow) const {
    auto complete = ClearCompleteTime();
    if (!complete) throw InvalidOperationException("Nullable object must have a value.");
    // Unsigned and not clamped, unlike ClearTimeRemaining, so utcNow must not be later than the
    // completion time.
    return *complete - utcNow;
}

}  // namespace town
