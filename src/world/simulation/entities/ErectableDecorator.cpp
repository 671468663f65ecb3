/*
 * Reads build and upgrade settings from the invariable bag and keeps progress in the variable bag
 * as absolute completion times, so nothing has to count down: the state follows from comparing a
 * stored time with the caller's clock. The save hooks translate between these variables and the
 * saved keys, whose names differ from the variables.
 */
#include "world/simulation/entities/ErectableDecorator.h"

#include "foundation/MVUtils.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

CostPtr ErectableDecorator::BuildRushCost() const {
    return PropertyBag::GetObject<Cost>(Invariable(), "build_rush_cost");
}

uint64_t ErectableDecorator::ErectionTime() const {
    return PropertyBag::Get<uint64_t>(Invariable(), "time.build");
}

float ErectableDecorator::ErectionTimerDuration() const {
    return PropertyBag::Get<float>(Invariable(), "build_timer_duration");
}

RewardDefinitionPtr ErectableDecorator::CompletionReward() const {
    return PropertyBag::GetObject<RewardDefinition>(Invariable(), "completion_reward");
}

RewardDefinitionPtr ErectableDecorator::UpgradeReward() const {
    return PropertyBag::GetObject<RewardDefinition>(Invariable(), "upgrade_reward");
}

// Each level lengthens the next upgrade by one period. With a period of 100, no level and level 0
// both give 100, and level 2 gives 300.
uint64_t ErectableDecorator::UpgradeTime() const {
    auto period = PropertyBag::GetNullable<uint64_t>(Invariable(), "time.upgrade");
    if (!period) return 0;
    auto level = UpgradeLevel();
    if (!level) return *period;
    return *period * static_cast<uint64_t>(*level + 1);
}

std::optional<uint64_t> ErectableDecorator::ErectionCompleteTime() const {
    return PropertyBag::GetNullable<uint64_t>(Variable(), "buildCompleteTime");
}

void ErectableDecorator::SetErectionCompleteTime(std::optional<uint64_t> value) {
    Variable().SetItem("buildCompleteTime", PropertyBag::ToValue(value));
}

double ErectableDecorator::RaisingTimeRemaining() const {
    return PropertyBag::GetOr<double>(Variable(), "raising_time", 0.0);
}

void ErectableDecorator::SetRaisingTimeRemaining(double value) {
    Variable().SetItem("raising_time", Value(value));
}

std::optional<int32_t> ErectableDecorator::UpgradeLevel() const {
    return PropertyBag::GetNullable<int32_t>(Variable(), "upgrade_level");
}

void ErectableDecorator::SetUpgradeLevel(std::optional<int32_t> value) {
    Variable().SetItem("upgrade_level", PropertyBag::ToValue(value));
}

std::optional<uint64_t> ErectableDecorator::UpgradeCompleteTime() const {
    return PropertyBag::GetNullable<uint64_t>(Variable(), "upgrade_complete_time");
}

void ErectableDecorator::SetUpgradeCompleteTime(std::optional<uint64_t> value) {
    Variable().SetItem("upgrade_complete_time", PropertyBag::ToValue(value));
}

std::optional<uint64_t> ErectableDecorator::UpgradeFinishTime() const {
    return PropertyBag::GetNullable<uint64_t>(Variable(), "upgrade_finish_time");
}

void ErectableDecorator::SetUpgradeFinishTime(std::optional<uint64_t> value) {
    Variable().SetItem("upgrade_finish_time", PropertyBag::ToValue(value));
}

// The comparison is strict, so construction counts as over at the very second of completion.
// Without a completion time the answer is false.
bool ErectableDecorator::IsErecting(uint64_t utcNow) const {
    auto complete = ErectionCompleteTime();
    return complete && utcNow < *complete;
}

bool ErectableDecorator::IsUpgrading(uint64_t utcNow) const {
    auto complete = UpgradeCompleteTime();
    return complete && utcNow < *complete;
}

void ErectableDecorator::IncrementUpgradeLevel() {
    SetUpgradeLevel(NextUpgradeLevel(UpgradeLevel()));
}

// No level and level 0 both lead to 1, 2 leads to 3, and 3 stays 3.
int32_t ErectableDecorator::NextUpgradeLevel(std::optional<int32_t> level) {
    const int32_t current = level.value_or(0);
    return current <= 2 ? current + 1 : current;
}

void ErectableDecorator::SerializeDecorator(const DictPtr& data) {
    data->Set("build_finish_time", PropertyBag::ToValue(ErectionCompleteTime()));
    // The saved key takes the running upgrade's completion time, not the variable that is also
    // called "upgrade_finish_time"; that variable is not written here.
    data->Set("upgrade_finish_time", PropertyBag::ToValue(UpgradeCompleteTime()));
    data->Set("upgrade_level", PropertyBag::ToValue(UpgradeLevel()));
}

void ErectableDecorator::DeserializeDecorator(const DictPtr& data) {
    // Construction: a non-zero activation time is the completion time; 0 means the saved
    // finish time counts (now when the entry lacks it).
    bool useFinishTime = false;
    // An activation time of 500 becomes the completion time and any saved finish time is ignored.
    // With 0, the finish time replaces the 0 stored here. SerializeDecorator does not write this
    // key, so an entry holding only its keys takes the else branch.
    if (data->ContainsKey("activated_time")) {
        uint64_t activated = MVUtils::LoadUlong(data, "activated_time", 0);
        SetErectionCompleteTime(activated);
        if (activated == 0) {
            // The current time is put into the entry itself, so the shared load below finds it and
            // later readers of data see the same value.
            if (!data->ContainsKey("build_finish_time"))
                data->Set("build_finish_time", Value(MVUtils::EpochTime()));
            useFinishTime = true;
        }
    } else {
        useFinishTime = data->ContainsKey("build_finish_time");
    }
    // When the entry has neither key, this is skipped and the completion time keeps the value it
    // had.
    if (useFinishTime) SetErectionCompleteTime(MVUtils::LoadUlong(data, "build_finish_time", 0));

    // Upgrade: the same rule with the upgrade's start and finish times.
    if (data->ContainsKey("upgrade_started_time")) {
        uint64_t started = MVUtils::LoadUlong(data, "upgrade_started_time", 0);
        SetUpgradeCompleteTime(started);
        if (started == 0) {
            if (!data->ContainsKey("upgrade_finish_time"))
                data->Set("upgrade_finish_time", Value(MVUtils::EpochTime()));
            // Overwrites the 0 stored just above, either with the saved finish time or with the
            // current time just added.
            SetUpgradeCompleteTime(MVUtils::LoadUlong(data, "upgrade_finish_time", 0));
        }
    } else if (data->ContainsKey("upgrade_finish_time")) {
        SetUpgradeCompleteTime(MVUtils::LoadUlong(data, "upgrade_finish_time", 0));
    }

    // An entry without a level leaves the present one untouched rather than clearing it.
    if (data->ContainsKey("upgrade_level"))
        SetUpgradeLevel(MVUtils::LoadInt(data, "upgrade_level"));
}

}  // namespace town
