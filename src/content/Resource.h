// A currency or good of the game, known by its did, with the player's running counts.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class RewardDefinition;
using RewardDefinitionPtr = std::shared_ptr<RewardDefinition>;
class Resource;
using ResourcePtr = std::shared_ptr<Resource>;
// Resources by did, in the order their dids were first added.
using ResourceTable = tsl::ordered_map<int32_t, ResourcePtr>;

// Amount = earned + purchased - spent. Every write of the earned count keeps earned minus spent
// at or below maxAmount; spending and the purchased count are never capped. Counts are worked
// out in 64 bits and held at the int32 limits.
class Resource {
  public:
    // Key of the did text -> amount map in trigger data.
    static constexpr const char* RESOURCE_AMOUNTS = "resource_amounts";

    // Every field from its argument; the three counts start at 0.
    Resource(std::string name, std::string name_plural, std::optional<std::string> tag, float width,
             float height, int32_t maxAmount, std::optional<std::string> texture,
             std::optional<std::string> collectedSound, std::optional<std::string> tapSound,
             std::optional<std::string> eatenSound, RewardDefinitionPtr reward,
             float jellyConversion, int32_t fullnessTime, bool forceTapToCollect,
             bool forceWishMatch, bool ignoreWishDurationTimer, bool forceNoWishPayout, int32_t did,
             int32_t currencyDisplayQuestTrigger, bool consumable);
    // A copy of every field, the counts included.
    Resource(const Resource& other) = default;

    int32_t Did() const { return did; }
    const std::string& Name() const { return name; }
    const std::string& Name_Plural() const { return name_plural; }
    const std::optional<std::string>& Tag() const { return tag; }
    const std::optional<std::string>& CollectedSound() const { return collectedSound; }
    const std::optional<std::string>& TapSound() const { return tapSound; }
    const std::optional<std::string>& EatenSound() const { return eatenSound; }
    float Width() const { return width; }
    float Height() const { return height; }
    const RewardDefinitionPtr& Reward() const { return reward; }
    int32_t FullnessTime() const { return fullnessTime; }
    bool ForceTapToCollect() const { return forceTapToCollect; }
    bool ForceWishMatch() const { return forceWishMatch; }
    bool ForceNoWishPayout() const { return forceNoWishPayout; }
    bool IgnoreWishDurationTimer() const { return ignoreWishDurationTimer; }
    bool Consumable() const { return consumable; }
    int32_t CurrencyDisplayQuestTrigger() const { return currencyDisplayQuestTrigger; }
    int32_t AmountPurchased() const { return amountPurchased; }
    int32_t AmountEarned() const { return amountEarned; }
    int32_t AmountSpent() const { return amountSpent; }
    int32_t MaxAmount() const { return maxAmount; }
    float HardCurrencyConversion() const { return jellyConversion; }

    int32_t Amount() const;

    const std::optional<std::string>& GetResourceTexture() const { return texture; }
    // The pile icon for that many coins, XP or premium drops (none for other resources). The
    // icon's atlas frame sets the world width and height; a frame the texture library lacks
    // keeps the old size (the library logs the name).
    std::optional<std::string> GetResourceTexture(int32_t amount);

    void AddAmount(int32_t amountToAdd);
    // earned = spent + min(newAmount - spent, maxAmount).
    void SetAmountEarned(int32_t newAmount);
    void SubtractAmount(int32_t amountToSubtract);
    // The spent count, then SetAmountEarned(amountEarned).
    void SetAmounts(int32_t amountEarned, int32_t amountSpent);
    void SetAmountPurchased(int32_t amountPurchased);

    // A world size of a sprite dimension for resource icons: pixels x 0.1302 x 0.8 in double
    // precision, stored as float.
    static float IconWorldSize(float pixels);

    // The amount scaled by fraction (clamped to [0, 1]; NaN counts as 0) in single precision and
    // rounded up, held within the 32-bit range.
    static int32_t Prorate(int32_t amount, float fraction);

    // AddToTriggerData(data, did, 1).
    static void AddToTriggerData(DictPtr& data, int32_t did);
    // data["resource_amounts"][did text] = amount; the inner dictionary is made when missing
    // (and data itself when null).
    static void AddToTriggerData(DictPtr& data, int32_t did, int32_t amount);

    // Debug view: the name and the three counts.
    std::string ToString() const;

    // The nearest int32 to a 64-bit count.
    static int32_t Saturate(int64_t value);

  private:
    void SetAmountEarned64(int64_t newAmount);

    int32_t did;
    int32_t amountSpent = 0;
    int32_t amountEarned = 0;
    int32_t amountPurchased = 0;
    int32_t maxAmount;
    int32_t currencyDisplayQuestTrigger;
    std::string name;
    std::string name_plural;
    std::optional<std::string> tag;
    std::optional<std::string> texture;
    std::optional<std::string> collectedSound;
    std::optional<std::string> tapSound;
    std::optional<std::string> eatenSound;
    float width;
    float height;
    float jellyConversion;
    RewardDefinitionPtr reward;
    int32_t fullnessTime;
    bool forceTapToCollect;
    bool forceWishMatch;
    bool forceNoWishPayout;
    bool ignoreWishDurationTimer;
    bool consumable;
};

}  // namespace town
