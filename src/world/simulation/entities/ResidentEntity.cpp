/*
 * Turns an entity's two property bags into typed reads and writes for a walking character, and
 * computes fullness and random pauses on top. Values from Invariable() are only read here, while
 * all writes to a bag go through Variable(). The PropertyBag helper chosen for a key decides
 * whether its absence or a null is an error, no value or a fallback. The pause timers live in
 * plain fields: a Start call records the clock and a drawn wait, a Check call compares them
 * through CheckElapsed, and a Stop call zeroes both.
 */
#include "world/simulation/entities/ResidentEntity.h"

#include <algorithm>
#include <limits>

#include "foundation/MVUtils.h"
#include "platform/services/Random.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

// A nullable key that must be present: no value for null, else the stored kind.
template <class T, class Bag>
std::optional<T> GetRequiredNullable(const Bag& bag, std::string_view key) {
    // There is no ContainsKey test here, so an absent key raises an error, where
    // PropertyBag::GetNullable would report no value.
    const Value& value = bag.Item(key);
    if (value.IsNull()) return std::nullopt;
    return PropertyBag::Read<T>(value, key);
}

// No value for an absent, null or empty text.
std::optional<std::string> NonEmptyText(const ReadOnlyIndexer& bag, std::string_view key) {
    auto text = PropertyBag::GetNullable<std::string>(bag, key);
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace

ResidentEntity::ResidentEntity(Entity& toDecorate) : EntityDecorator(toDecorate) {}

// Worked out from the bag on each call, so SetWanderer changes the reported type at once.
EntityType ResidentEntity::Type() const {
    return Wanderer() ? EntityType::WANDERER : EntityType::RESIDENT;
}

bool ResidentEntity::Wanderer() const {
    return PropertyBag::GetOr<bool>(Variable(), "wanderer", false);
}
void ResidentEntity::SetWanderer(bool value) { Variable().SetItem("wanderer", value); }

// Get has no fallback: an absent key and a null value both throw, so the definition must carry a
// real Boolean here.
bool ResidentEntity::Disabled() const { return PropertyBag::Get<bool>(Invariable(), "disabled"); }

float ResidentEntity::TimerDuration() const {
    return PropertyBag::Get<float>(Invariable(), "timer_duration");
}

// The key must be present, but a null value is allowed and comes back as a null pointer that
// callers have to expect.
RewardDefinitionPtr ResidentEntity::FavoriteReward() const {
    return PropertyBag::GetObject<RewardDefinition>(Invariable(), "favorite_reward");
}

RewardDefinitionPtr ResidentEntity::SatisfiedReward() const {
    return PropertyBag::GetObject<RewardDefinition>(Invariable(), "satisfaction_reward");
}

// Absolute time on the MVUtils::EpochTime clock, since FullnessLeft subtracts that clock from it.
// It throws until a value has been stored.
uint64_t ResidentEntity::HungryAt() const {
    return PropertyBag::Get<uint64_t>(Variable(), HUNGRY_AT);
}
void ResidentEntity::SetHungryAt(uint64_t value) { Variable().SetItem(HUNGRY_AT, value); }

uint64_t ResidentEntity::FullnessLength() const {
    return PropertyBag::Get<uint64_t>(Variable(), FULLNESS_LENGTH);
}
void ResidentEntity::SetFullnessLength(uint64_t value) {
    Variable().SetItem(FULLNESS_LENGTH, value);
}

CostPtr ResidentEntity::FullnessRushCostFull() const {
    return PropertyBag::GetObject<Cost>(Variable(), FULLNESS_RUSH_COST);
}
void ResidentEntity::SetFullnessRushCostFull(const CostPtr& value) {
    Variable().SetItem(FULLNESS_RUSH_COST, Value::FromObject(value));
}

Identity ResidentEntity::Residence() const {
    // GetObject throws on an absent key, so presence is tested first; a stored null ends in the
    // same null identity.
    if (!Variable().ContainsKey("residence")) return Identity::Null();
    auto id = PropertyBag::GetObject<Identity>(Variable(), "residence");
    return id ? *id : Identity::Null();
}
void ResidentEntity::SetResidence(const Identity& value) {
    // The bag receives its own copy, so later changes to the caller's identity do not reach it.
    Variable().SetItem("residence", Value::FromObject(std::make_shared<Identity>(value)));
}

std::optional<int32_t> ResidentEntity::HungerResourceId() const {
    return PropertyBag::GetNullable<int32_t>(Variable(), WISH_PRODUCT_ID);
}
void ResidentEntity::SetHungerResourceId(std::optional<int32_t> value) {
    // No value is stored as null and the key stays in the bag; GetNullable reads that the same as
    // an absent key.
    Variable().SetItem(WISH_PRODUCT_ID, PropertyBag::ToValue(value));
}

std::optional<int32_t> ResidentEntity::PreviousResourceId() const {
    return PropertyBag::GetNullable<int32_t>(Variable(), PREV_WISH_PRODUCT_ID);
}
void ResidentEntity::SetPreviousResourceId(std::optional<int32_t> value) {
    Variable().SetItem(PREV_WISH_PRODUCT_ID, PropertyBag::ToValue(value));
}

std::optional<int32_t> ResidentEntity::CostumeDID() const {
    return PropertyBag::GetNullable<int32_t>(Variable(), COSTUME_DID);
}
void ResidentEntity::SetCostumeDID(std::optional<int32_t> value) {
    Variable().SetItem(COSTUME_DID, PropertyBag::ToValue(value));
}

std::optional<int32_t> ResidentEntity::DefaultCostumeDID() const {
    // Unlike CostumeDID, this key has to exist in the definition; only its value may be null.
    return GetRequiredNullable<int32_t>(Invariable(), DEFAULT_COSTUME_DID);
}

int32_t ResidentEntity::WishTableDID() const {
    return PropertyBag::Get<int32_t>(Invariable(), "wish_table_did");
}
int32_t ResidentEntity::GrossItemsWishTableDID() const {
    return PropertyBag::Get<int32_t>(Invariable(), GROSS_ITEM_ID);
}
int32_t ResidentEntity::ForbiddenItemsWishTableDID() const {
    return PropertyBag::Get<int32_t>(Invariable(), FORBIDDEN_ITEM_ID);
}
int32_t ResidentEntity::WishCooldownMin() const {
    return PropertyBag::Get<int32_t>(Invariable(), WISH_COOLDOWN_MIN);
}
int32_t ResidentEntity::WishCooldownMax() const {
    return PropertyBag::Get<int32_t>(Invariable(), WISH_COOLDOWN_MAX);
}
int32_t ResidentEntity::WishDuration() const {
    return PropertyBag::Get<int32_t>(Invariable(), WISH_DURATION);
}

std::optional<uint64_t> ResidentEntity::WishExpiresAt() const {
    // An absent key throws, so the bag must be given this key before the first read. Passing no
    // value to SetWishExpiresAt is enough, because it stores a null.
    return GetRequiredNullable<uint64_t>(Variable(), WISH_EXPIRES_AT);
}
void ResidentEntity::SetWishExpiresAt(std::optional<uint64_t> value) {
    Variable().SetItem(WISH_EXPIRES_AT, PropertyBag::ToValue(value));
}

std::optional<uint64_t> ResidentEntity::HideExpiresAt() const {
    return GetRequiredNullable<uint64_t>(Variable(), HIDE_EXPIRES_AT);
}
void ResidentEntity::SetHideExpiresAt(std::optional<uint64_t> value) {
    Variable().SetItem(HIDE_EXPIRES_AT, PropertyBag::ToValue(value));
}

int32_t ResidentEntity::HideDuration() const {
    return PropertyBag::Get<int32_t>(Invariable(), HIDE_DURATION);
}

int32_t ResidentEntity::AutoQuestIntro() const {
    // An absent or null quest id reads as -1, so callers test for that number and not for a
    // missing value.
    return PropertyBag::GetOr<int32_t>(Invariable(), "auto_quest_intro", -1);
}
int32_t ResidentEntity::AutoQuestOutro() const {
    return PropertyBag::GetOr<int32_t>(Invariable(), "auto_quest_outro", -1);
}

std::optional<std::string> ResidentEntity::DialogPortrait() const {
    return NonEmptyText(Invariable(), "character_dialog_portrait");
}
std::optional<std::string> ResidentEntity::QuestReminderIcon() const {
    return NonEmptyText(Invariable(), "quest_reminder_icon");
}

bool ResidentEntity::DisableFlee() const {
    return PropertyBag::GetOr<bool>(Variable(), DISABLE_FLEE, false);
}
// Passing no value stores null, which DisableFlee then reads as false.
void ResidentEntity::SetDisableFlee(std::optional<bool> value) {
    Variable().SetItem(DISABLE_FLEE, PropertyBag::ToValue(value));
}

bool ResidentEntity::DisableIfWillFlee() const {
    return PropertyBag::GetOr<bool>(Invariable(), DISABLE_IF_WILL_FLEE, false);
}

bool ResidentEntity::JoinPaytables() const {
    return PropertyBag::GetOr<bool>(Invariable(), JOIN_PAYTABLES, true);
}

ListPtr ResidentEntity::BonusPaytableIds() const {
    const Value& value = Invariable().Item(LOADED_BONUS_PAYTABLES);
    // Read accepts nothing but a list for this type, so a null has to be returned before it is
    // called.
    if (value.IsNull()) return nullptr;
    return PropertyBag::Read<ListPtr>(value, LOADED_BONUS_PAYTABLES);
}

std::shared_ptr<ResidentEntity::PaytableArray> ResidentEntity::BonusPaytables() const {
    // This is the resolved array in the variable bag; the ids in BonusPaytableIds come from the
    // invariable bag under another key.
    return PropertyBag::GetObject<PaytableArray>(Variable(), BONUS_PAYTABLE);
}
void ResidentEntity::SetBonusPaytables(std::shared_ptr<PaytableArray> value) {
    Variable().SetItem(BONUS_PAYTABLE, Value::FromObject(std::move(value)));
}

RewardPtr ResidentEntity::MatchBonus() const {
    return PropertyBag::GetObject<Reward>(Variable(), MATCH_BONUS);
}
void ResidentEntity::SetMatchBonus(const RewardPtr& value) {
    Variable().SetItem(MATCH_BONUS, Value::FromObject(value));
}

std::optional<double> ResidentEntity::FullnessLeft() const {
    // With a hunger time of 1000 and a length of 200, the result is 0.25 at time 950 and -0.5 at
    // time 1100.
    const uint64_t length = FullnessLength();
    // A period of no length has nothing left to run (and would divide by zero).
    if (length == 0) return std::nullopt;
    // Both times become double before the subtraction; in uint64_t a hunger time already past
    // would wrap to a huge share instead of going negative.
    const double now = static_cast<double>(MVUtils::EpochTime());
    return (static_cast<double>(HungryAt()) - now) / static_cast<double>(length);
}

CostPtr ResidentEntity::FullnessRushCostNow() const {
    const std::optional<double> left = FullnessLeft();
    // With no period to prorate, the full cost is not even read, and the caller gets a fresh empty
    // Cost, not null.
    if (!left) return std::make_shared<Cost>();
    // Cost::Prorate clamps the share to 0..1 and rounds each amount up.
    return Cost::Prorate(FullnessRushCostFull(), static_cast<float>(*left));
}

float ResidentEntity::FullnessPercentage() const {
    const std::optional<double> left = FullnessLeft();
    if (!left) return 1.0f;
    // The clamp is needed because the share left can lie outside 0 to 1: 0.25 left gives 0.75, and
    // -0.5 left gives 1.5, which is cut to 1.
    return static_cast<float>(std::clamp(1.0 - *left, 0.0, 1.0));
}

bool ResidentEntity::HomeAvailability() const {
    // The exemption wins over the field, so SetHomeAvailability(true) has no visible effect on an
    // exempt character.
    if (PropertyBag::GetOr<bool>(Invariable(), "go_home_exempt", false)) return false;
    return homeAvailability;
}
void ResidentEntity::SetHomeAvailability(bool value) { homeAvailability = value; }

namespace {

// The end past max of a drawn wait in [min, max]; at the int32 maximum, where max + 1 does not
// exist, the draw ends just short of it.
int32_t InclusiveEnd(int32_t max) {
    // Next leaves out its upper end, so a maximum of 10 becomes 11 and 10 can be drawn. The test
    // comes first because adding 1 to the int32 maximum is signed overflow.
    return max == std::numeric_limits<int32_t>::max() ? max : max + 1;
}

}  // namespace

void ResidentEntity::StartCheckForIdle() {
    const int32_t min = PropertyBag::Get<int32_t>(Invariable(), "idle.cooldown.min");
    const int32_t max = PropertyBag::Get<int32_t>(Invariable(), "idle.cooldown.max");
    // The definition's maximum is inclusive while the overload's is exclusive. Code that calls the
    // overload directly must add the 1 itself to have its maximum drawn.
    StartCheckForIdle(min, InclusiveEnd(max));
}

void ResidentEntity::StartCheckForIdle(int32_t nDurationMin, int32_t nDurationMax) {
    // Starting again replaces both the start time and the wait, so a check already running begins
    // anew.
    idleTimer = MVUtils::EpochTime();
    timeToNextIdle = platform::Random::Shared().Next(nDurationMin, nDurationMax);
}

void ResidentEntity::StopCheckForIdle() {
    // Zero is the mark for no running check, so CheckForIdle returns false until the next start.
    idleTimer = 0;
    timeToNextIdle = 0;
}

// Only reports and does not reset: once the wait is over it stays true until StopCheckForIdle or a
// new start.
bool ResidentEntity::CheckForIdle() const { return CheckElapsed(idleTimer, timeToNextIdle); }

// The resume check has its own pair of fields, so starting or stopping it leaves the idle check
// untouched.
void ResidentEntity::StartCheckForResume() {
    const int32_t min = PropertyBag::Get<int32_t>(Invariable(), "idle.duration.min");
    const int32_t max = PropertyBag::Get<int32_t>(Invariable(), "idle.duration.max");
    StartCheckForResume(min, InclusiveEnd(max));
}

void ResidentEntity::StartCheckForResume(int32_t nDurationMin, int32_t nDurationMax) {
    resumeTimer = MVUtils::EpochTime();
    timeToNextResume = platform::Random::Shared().Next(nDurationMin, nDurationMax);
}

void ResidentEntity::StopCheckForResume() {
    resumeTimer = 0;
    timeToNextResume = 0;
}

bool ResidentEntity::CheckForResume() const { return CheckElapsed(resumeTimer, timeToNextResume); }

// With a timer of 1000 and a wait of 30, the result is false at 1029 and true from 1030 on. If the
// clock reads earlier than the timer, the difference wraps to a huge number and the wait normally
// counts as over.
bool ResidentEntity::CheckElapsed(uint64_t timer, int32_t wait) {
    // A timer or wait of 0 means no check is running.
    if (timer == 0 || wait == 0) return false;
    // Unsigned on purpose, like every other time difference of the world.
    return MVUtils::EpochTime() - timer >= static_cast<uint64_t>(static_cast<int64_t>(wait));
}

}  // namespace town
