/*
 * Tracks how much of a resource was earned, spent and bought, and picks a pile icon for an amount.
 * Writes to the earned count go through SetAmountEarned64, which measures the cap from the spent
 * count, so spent has to be up to date first. The spent and purchased counts are stored without a
 * cap. The icon choice compares did with ids that ResourceManager assigns while loading its
 * sheets, so it depends on that load. The static helpers scale amounts or write them into trigger
 * data without touching an instance.
 */
#include "content/Resource.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "content/ResourceManager.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

namespace town {

namespace {

// The first icon whose bound the amount stays below; the last one otherwise.
struct Tier {
    int32_t below;
    const char* icon;
};

// Bounds must ascend, since the first match wins. An amount of 7 gives IconMoney_1.png, 8 already
// gives IconMoney_2.png, and 377 or more gives IconMoney_6.png. Negative amounts land in the first
// tier.
constexpr Tier kMoneyTiers[] = {
    {8, "IconMoney_1.png"},   {21, "IconMoney_2.png"},
    {55, "IconMoney_3.png"},  {144, "IconMoney_4.png"},
    {377, "IconMoney_5.png"}, {std::numeric_limits<int32_t>::max(), "IconMoney_6.png"}};
constexpr Tier kXpTiers[] = {
    {3, "IconXP_1.png"},   {8, "IconXP_2.png"},
    {21, "IconXP_3.png"},  {55, "IconXP_4.png"},
    {144, "IconXP_5.png"}, {std::numeric_limits<int32_t>::max(), "IconXP_6.png"}};

template <size_t N>
const char* PickTier(const Tier (&tiers)[N], int32_t amount) {
    for (const Tier& tier : tiers) {
        if (amount < tier.below) return tier.icon;
    }
    // Reached only when amount equals the int32 maximum, which is not below the last bound.
    return tiers[N - 1].icon;
}

}  // namespace

Resource::Resource(std::string name, std::string name_plural, std::optional<std::string> tag,
                   float width, float height, int32_t maxAmount, std::optional<std::string> texture,
                   std::optional<std::string> collectedSound, std::optional<std::string> tapSound,
                   std::optional<std::string> eatenSound, RewardDefinitionPtr reward,
                   float jellyConversion, int32_t fullnessTime, bool forceTapToCollect,
                   bool forceWishMatch, bool ignoreWishDurationTimer, bool forceNoWishPayout,
                   int32_t did, int32_t currencyDisplayQuestTrigger, bool consumable)
    : did(did),
      maxAmount(maxAmount),
      currencyDisplayQuestTrigger(currencyDisplayQuestTrigger),
      name(std::move(name)),
      name_plural(std::move(name_plural)),
      tag(std::move(tag)),
      texture(std::move(texture)),
      collectedSound(std::move(collectedSound)),
      tapSound(std::move(tapSound)),
      eatenSound(std::move(eatenSound)),
      width(width),
      height(height),
      jellyConversion(jellyConversion),
      reward(std::move(reward)),
      fullnessTime(fullnessTime),
      forceTapToCollect(forceTapToCollect),
      forceWishMatch(forceWishMatch),
      forceNoWishPayout(forceNoWishPayout),
      ignoreWishDurationTimer(ignoreWishDurationTimer),
      consumable(consumable) {}

// Clamps while the value is still 64 bits wide; narrowing first would lose the high bits.
int32_t Resource::Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t Resource::Amount() const {
    // Widening the first operand makes the whole sum 64-bit, so the intermediate result cannot
    // overflow.
    return Saturate(int64_t{amountEarned} + amountPurchased - amountSpent);
}

std::optional<std::string> Resource::GetResourceTexture(int32_t amount) {
    const char* icon = nullptr;
    if (did == ResourceManager::SOFT_CURRENCY) {
        icon = PickTier(kMoneyTiers, amount);
    } else if (did == ResourceManager::XP) {
        icon = PickTier(kXpTiers, amount);
    } else if (did == ResourceManager::DEFAULT_JJ) {
        // Drops have icons for exactly 1, 25 and 50. With any other amount icon stays null, so the
        // result is empty and the size is unchanged.
        if (amount == 1) icon = "IconGlimmerDrop_1.png";
        if (amount == 25 || amount == 50) icon = "IconGlimmerDrop_2.png";
    }
    if (!icon) return std::nullopt;
    // The icon name is returned even when the lookup fails; only the resize depends on it.
    if (std::optional<Quen::AtlasAndCoords> found = ZNTextureLibrary::GetAtlasCoords(icon);
        found && found->atlasCoords) {
        width = IconWorldSize(found->atlasCoords->frame.width);
        height = IconWorldSize(found->atlasCoords->frame.height);
    }
    return std::string(icon);
}

void Resource::AddAmount(int32_t amountToAdd) {
    // At the cap an add changes nothing: with maxAmount 100, spent 30 and earned 130, adding 50
    // asks for 180 and is cut back to 130.
    SetAmountEarned64(int64_t{amountEarned} + amountToAdd);
}

void Resource::SetAmountEarned(int32_t newAmount) { SetAmountEarned64(newAmount); }

void Resource::SetAmountEarned64(int64_t newAmount) {
    // With spent 30, maxAmount 100 and newAmount 200, the difference 170 is cut to 100 and earned
    // becomes 130. There is no lower bound, so a newAmount below spent is stored as it is, within
    // int32.
    amountEarned = Saturate(amountSpent + std::min<int64_t>(newAmount - amountSpent, maxAmount));
}

void Resource::SubtractAmount(int32_t amountToSubtract) {
    // Spending raises the spent count and leaves earned alone, which also opens room under the
    // cap. Amount() goes below zero when more is spent than held.
    amountSpent = Saturate(int64_t{amountSpent} + amountToSubtract);
}

void Resource::SetAmounts(int32_t amountEarned, int32_t amountSpent) {
    // Spent must be written first, because SetAmountEarned reads it to work out the cap; the other
    // order would cap against the old value.
    this->amountSpent = amountSpent;
    SetAmountEarned(amountEarned);
}

void Resource::SetAmountPurchased(int32_t amountPurchased) {
    this->amountPurchased = amountPurchased;
}

float Resource::IconWorldSize(float pixels) {
    // A frame 100 pixels wide becomes 10.416.
    return static_cast<float>(static_cast<double>(pixels) * 0.1302 * 0.8);
}

int32_t Resource::Prorate(int32_t amount, float fraction) {
    // NaN needs its own test: it fails both range comparisons and would otherwise reach the
    // integer cast.
    if (std::isnan(fraction) || fraction < 0.0f) fraction = 0.0f;
    if (fraction > 1.0f) fraction = 1.0f;
    // Rounding is toward positive infinity: 10 at 0.25 gives 2.5 and so 3, while -10 gives -2.
    const float product = std::ceil(static_cast<float>(amount) * fraction);
    // 2^31 is the first float past the int32 range; the lowest int32 is exactly representable.
    if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (product <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

void Resource::AddToTriggerData(DictPtr& data, int32_t did) { AddToTriggerData(data, did, 1); }

void Resource::AddToTriggerData(DictPtr& data, int32_t did, int32_t amount) {
    // data is a reference, so the caller receives the dictionary created here.
    if (!data) data = Dictionary::Create();
    const Value* existing = data->Find(RESOURCE_AMOUNTS);
    DictPtr amounts = existing ? existing->AsDictionary() : nullptr;
    if (!amounts) {
        amounts = Dictionary::Create();
        // The amount is written after this call, so Set has to keep this same dictionary and not a
        // copy.
        data->Set(RESOURCE_AMOUNTS, amounts);
    }
    amounts->Set(std::to_string(did), amount);
}

std::string Resource::ToString() const {
    return name + " (did=" + std::to_string(did) + ", earned=" + std::to_string(amountEarned) +
           ", spent=" + std::to_string(amountSpent) +
           ", purchased=" + std::to_string(amountPurchased) + ")";
}

}  // namespace town
