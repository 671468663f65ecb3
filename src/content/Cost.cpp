/*
 * Does arithmetic on sets of resource amounts: sums, differences and proration by a fraction given
 * or worked out from times. Sums and differences share one routine, and every static form that
 * gives a new cost copies an operand first and changes the copy. Member Prorate changes the held
 * map instead, so whoever shares that map sees the change. Null operands are turned away by
 * Checked before any copying starts.
 */
#include "content/Cost.h"

#include <algorithm>
#include <limits>

#include "content/Resource.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Clamps instead of wrapping: 2147483647 + 1 stays at 2147483647 and does not turn negative.
int32_t Saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Unsigned epoch seconds to a signed difference a - b.
int64_t SignedDifference(uint64_t a, uint64_t b) { return static_cast<int64_t>(a - b); }

// sign is 1 or -1, so one loop serves both Add and Subtract. With c1 {1: 5}, c2 {1: 2, 3: 4} and
// sign -1 the result is {1: 3, 3: -4}: a did missing from c1 counts as 0, and negative amounts are
// kept.
CostPtr Combine(const Cost& c1, const Cost& c2, int64_t sign) {
    // The copy has its own map, so c1 and c2 may be the same cost without the loop walking a map
    // it is changing.
    auto result = std::make_shared<Cost>(c1);
    AmountMap& amounts = *result->ResourceAmounts();
    for (const auto& [did, amount] : *c2.ResourceAmounts()) {
        auto it = amounts.find(did);
        int64_t base = it == amounts.end() ? 0 : it->second;
        int32_t value = Saturate(base + sign * static_cast<int64_t>(amount));
        if (it == amounts.end())
            amounts.emplace(did, value);
        else
            it.value() = value;
    }
    return result;
}

}  // namespace

Cost::Cost() : resourceAmounts(std::make_shared<AmountMap>()) {}

// A null map is replaced here because most methods dereference resourceAmounts without a test.
Cost::Cost(AmountMapPtr resourceAmounts_)
    : resourceAmounts(resourceAmounts_ ? std::move(resourceAmounts_)
                                       : std::make_shared<AmountMap>()) {}

Cost::Cost(const Cost& other)
    : resourceAmounts(std::make_shared<AmountMap>(*other.resourceAmounts)) {}

// Puts a new map in place rather than refilling the old one, so a holder of the earlier map keeps
// the earlier amounts.
Cost& Cost::operator=(const Cost& other) {
    if (this != &other) resourceAmounts = std::make_shared<AmountMap>(*other.resourceAmounts);
    return *this;
}

CostPtr Cost::FromDict(const DictPtr& dict) {
    if (!dict) return nullptr;
    return std::make_shared<Cost>(AmountDictionary::FromJSONDict(dict));
}

CostPtr Cost::FromObject(const Value& o) {
    if (o.IsNull()) return nullptr;
    if (!o.IsDictionary())
        throw InvalidCastException(std::string("Unable to cast object of type '") + o.KindName() +
                                   "' to type 'Dictionary'.");
    return FromDict(o.AsDictionary());
}

DictPtr Cost::ToDict() const { return AmountDictionary::ToJSONDict(*resourceAmounts); }

int32_t Cost::AmountOf(int32_t resourceId) const {
    if (!resourceAmounts) return 0;
    const auto found = resourceAmounts->find(resourceId);
    return found == resourceAmounts->end() ? 0 : found->second;
}

int32_t Cost::GetOnlyCostKey() const {
    return resourceAmounts->empty() ? -1 : resourceAmounts->begin()->first;
}

const Cost& Cost::Checked(const CostPtr& cost) {
    if (!cost)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    return *cost;
}

CostPtr Cost::Add(const CostPtr& c1, const CostPtr& c2) {
    return Combine(Checked(c1), Checked(c2), 1);
}

CostPtr Cost::Subtract(const CostPtr& c1, const CostPtr& c2) {
    return Combine(Checked(c1), Checked(c2), -1);
}

CostPtr operator+(const CostPtr& c1, const CostPtr& c2) { return Cost::Add(c1, c2); }

CostPtr operator-(const CostPtr& c1, const CostPtr& c2) { return Cost::Subtract(c1, c2); }

void Cost::Prorate(float fraction) {
    // Values change in place; the keys and their order stay as they are.
    for (auto it = resourceAmounts->begin(); it != resourceAmounts->end(); ++it)
        it.value() = Resource::Prorate(it->second, fraction);
}

// With endTime 1000, now 940 and totalTime 120, 60 seconds are left and the fraction is 0.5. There
// is no upper limit: a totalTime of 30 would give 2.
float Cost::TwoTimeFraction(uint64_t endTime, uint64_t totalTime, uint64_t now) {
    // An end 10 seconds in the past comes out as -10, not as a huge unsigned count, and is raised
    // to 0 below.
    const int64_t left = SignedDifference(endTime, now);
    if (totalTime == 0) return left > 0 ? 1.0f : 0.0f;
    // Each side goes through double to float, as the stored times do elsewhere.
    const float kept = static_cast<float>(static_cast<double>(std::max<int64_t>(0, left)));
    return kept / static_cast<float>(static_cast<double>(totalTime));
}

// For start 100 and end 200, a current time of 150 gives 0.5, 250 gives 0, and 50 gives 1.5.
float Cost::ThreeTimeFraction(uint64_t startTime, uint64_t endTime, uint64_t currentTime) {
    const int64_t left = SignedDifference(endTime, currentTime);
    const int64_t total = SignedDifference(endTime, startTime);
    if (total == 0) return left > 0 ? 1.0f : 0.0f;
    return std::max(0.0f, static_cast<float>(left) / static_cast<float>(total));
}

void Cost::Prorate(uint64_t endTime, uint64_t totalTime) {
    Prorate(TwoTimeFraction(endTime, totalTime, MVUtils::EpochTime()));
}

CostPtr Cost::Prorate(const CostPtr& full, float fraction) {
    auto result = std::make_shared<Cost>(Checked(full));
    result->Prorate(fraction);
    return result;
}

CostPtr Cost::Prorate(const CostPtr& full, uint64_t endTime, uint64_t totalTime) {
    auto result = std::make_shared<Cost>(Checked(full));
    result->Prorate(endTime, totalTime);
    return result;
}

CostPtr Cost::Prorate(const CostPtr& full, uint64_t startTime, uint64_t endTime,
                      uint64_t currentTime) {
    auto result = std::make_shared<Cost>(Checked(full));
    // The time comes from the caller and not from the clock, so a cost can be worked out for
    // another moment.
    result->Prorate(ThreeTimeFraction(startTime, endTime, currentTime));
    return result;
}

}  // namespace town
