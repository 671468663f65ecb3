// A price or any other set of resource amounts: did -> amount, with proration and sums.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/AmountDictionary.h"
#include "foundation/Dictionary.h"
#include "foundation/Value.h"

namespace town {

class Cost;
using CostPtr = std::shared_ptr<Cost>;
class ResourceManager;

class Cost {
  public:
    // The cost at an epoch time (seconds): a pending spend asks it when shown or paid.
    using CostAtTime = std::function<CostPtr(uint64_t)>;

    Cost();
    // Keeps the given map itself (shared); a null map is an empty one.
    explicit Cost(AmountMapPtr resourceAmounts);
    // A shallow copy of the other cost's map.
    Cost(const Cost& other);
    Cost& operator=(const Cost& other);

    // The live map: changes to it change the cost.
    const AmountMapPtr& ResourceAmounts() const { return resourceAmounts; }
    // The amount of one resource in the cost; 0 when it has none.
    int32_t AmountOf(int32_t resourceId) const;

    // Null for null; else a cost over AmountDictionary::FromJSONDict of it.
    static CostPtr FromDict(const DictPtr& dict);
    // Null for null; anything but a dictionary is an InvalidCastException.
    static CostPtr FromObject(const Value& o);
    DictPtr ToDict() const;
    // The first did in map order; -1 when empty.
    int32_t GetOnlyCostKey() const;

    // A copy of c1 with c2's amounts added (or subtracted) did by did in c2's order; a did only
    // in c2 goes last. Nothing is removed; sums hold at the int32 limits. A null operand is a
    // NullReferenceException.
    static CostPtr Add(const CostPtr& c1, const CostPtr& c2);
    static CostPtr Subtract(const CostPtr& c1, const CostPtr& c2);

    // In place: every amount becomes Resource::Prorate(amount, fraction).
    void Prorate(float fraction);
    // In place: fraction = max(0, end - now) / total, now = MVUtils::EpochTime(). A total of 0
    // gives fraction 0 once the end is reached, else 1.
    void Prorate(uint64_t endTime, uint64_t totalTime);
    // New costs; full is unchanged.
    static CostPtr Prorate(const CostPtr& full, float fraction);
    static CostPtr Prorate(const CostPtr& full, uint64_t endTime, uint64_t totalTime);
    // fraction = max(0, (end - current) / (end - start)); an end equal to the start gives 0 once
    // current reaches the end, else 1.
    static CostPtr Prorate(const CostPtr& full, uint64_t startTime, uint64_t endTime,
                           uint64_t currentTime);

    // The display maps of the GUI, keyed by each did's icon texture name in map order (a
    // later did with the same texture overwrites); every did must be a defined resource.
    using TextureAmounts = tsl::ordered_map<std::string, int32_t>;
    // Every amount.
    static TextureAmounts DisplayDictionary(const AmountMap& amounts,
                                            const ResourceManager& resourceManager);
    // The amount still missing (amount - held) where it is above 0.
    static TextureAmounts GetResourcesStillRequired(const AmountMap& amounts,
                                                    const ResourceManager& resourceManager);
    // A new cost of did -> amount still missing, where it is above 0.
    static CostPtr GetResourcesToPurchase(const AmountMap& amounts,
                                          const ResourceManager& resourceManager);

  private:
    static const Cost& Checked(const CostPtr& cost);
    static float TwoTimeFraction(uint64_t endTime, uint64_t totalTime, uint64_t now);
    static float ThreeTimeFraction(uint64_t startTime, uint64_t endTime, uint64_t currentTime);

    AmountMapPtr resourceAmounts;
};

CostPtr operator+(const CostPtr& c1, const CostPtr& c2);
CostPtr operator-(const CostPtr& c1, const CostPtr& c2);

}  // namespace town
