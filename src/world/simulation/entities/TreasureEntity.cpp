/*
 * Gives a treasure its typed properties and its clearing state. Fixed settings come from the
 * invariable bag and must be present, while the two variable values may be absent. Questions about
 * clearing progress go to a temporary ClearableDecorator built over the same core.
 */
#include "world/simulation/entities/TreasureEntity.h"

#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

// The structure capability is added on registration, not in a constructor.
void TreasureEntity::OnRegistered() { EntityDecorator::Make<StructureDecorator>(*this); }

uint64_t TreasureEntity::ClearTime() const {
    return PropertyBag::Get<uint64_t>(Invariable(), "time.clear");
}

float TreasureEntity::ClearTimerDuration() const {
    return PropertyBag::Get<float>(Invariable(), "timer_duration");
}

bool TreasureEntity::Quickclear() const {
    return PropertyBag::Get<bool>(Invariable(), "quick_clear");
}

RewardDefinitionPtr TreasureEntity::ClearingReward() const {
    return PropertyBag::GetObject<RewardDefinition>(Invariable(), "clearing_reward");
}

std::optional<uint64_t> TreasureEntity::ClearCompleteTime() const {
    // Absent and null both read as no value, so SetClearCompleteTime can clear the time by storing
    // null.
    return PropertyBag::GetNullable<uint64_t>(Variable(), "clearCompleteTime");
}

void TreasureEntity::SetClearCompleteTime(std::optional<uint64_t> value) {
    Variable().SetItem("clearCompleteTime", PropertyBag::ToValue(value));
}

float TreasureEntity::RaisingTimeRemaining() const {
    // Falls back to zero seconds left when nothing has been stored.
    return PropertyBag::GetOr<float>(Variable(), "raising_time", 0.0f);
}

void TreasureEntity::SetRaisingTimeRemaining(float value) {
    Variable().SetItem("raising_time", value);
}

// A clearing view over this core, never registered: it holds nothing but the core, so the
// rules stay in one place.
bool TreasureEntity::HasStartedClearing() const {
    return ClearableDecorator(*core).HasStartedClearing();
}

bool TreasureEntity::IsClearing(uint64_t utcNow) const {
    // The caller supplies the time to judge by, whereas ClearTimeRemaining takes none.
    return ClearableDecorator(*core).IsClearing(utcNow);
}

uint64_t TreasureEntity::ClearTimeRemaining() const {
    return ClearableDecorator(*core).ClearTimeRemaining();
}

}  // namespace town
