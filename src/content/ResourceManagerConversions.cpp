// Rush prices and premium-currency values: the "Conversions" sheet and the prices built on it.
#include <cmath>
#include <limits>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Turns waiting times and bundles of resources into prices in hard currency. At construction the
// sheet is read into two dictionaries keyed by kind of wait, checked, and copied into class-wide
// factor and base pairs. Each rush price then takes its pair and follows one logarithmic formula,
// so long waits cost more but ever less per unit of time. Bundle values do not use the sheet: they
// add up each resource's own conversion rate. Both paths end in the same rounding, which keeps
// results within int32.
constexpr const char* kConversionsSheet = "Conversions";
constexpr const char* kTimeFactor = "time_factor";
constexpr const char* kCompressionBase = "compression_base";

// Rounded toward plus infinity and held at the int32 limits; NaN gives 0.
int32_t CeilingSaturated(double value) {
    // NaN fails both limit comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const double up = std::ceil(value);
    // The limits are tested before the cast because converting a double outside the int32 range is
    // undefined.
    if (up >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (up <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(up);
}

// The price steps shared by rush costs and CompressTimeCost: log base B of x, -0 read as 0.
int32_t LogCeiling(double x, double base) {
    // For x = 9 and base 2 the quotient is about 3.17 and the price 4. Both logarithms are
    // rounded, so a quotient that should be whole can land a hair above it and be lifted by one;
    // changing the formula or its precision can therefore shift prices.
    double quotient = std::log(x) / std::log(base);
    if (quotient == 0.0) quotient = 0.0;
    return CeilingSaturated(quotient);
}

}  // namespace

DictPtr ResourceManager::GetConversionDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, kConversionsSheet);
    // The null result is how LoadConversions learns that there is nothing to read.
    if (!walk.IsValid()) return nullptr;
    auto factors = std::make_shared<Dictionary>();
    auto bases = std::make_shared<Dictionary>();
    const int32_t sheet = walk.SheetIndex();
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        std::optional<std::string> kind =
            database.GetStringCell(sheet, step.walkedRow, "conversion type");
        const std::string key = kind.value_or("");
        // Add, unlike Set, refuses a key that is already there, so a repeated kind fails instead
        // of replacing the earlier price. Both dictionaries get the same keys.
        factors->Add(key, database.GetFloatCell(sheet, step.row, "time factor"));
        bases->Add(key, database.GetFloatCell(sheet, step.row, "compression base"));
    }
    auto data = std::make_shared<Dictionary>(2);
    data->Set(kTimeFactor, factors);
    data->Set(kCompressionBase, bases);
    return data;
}

void ResourceManager::LoadConversions(const DatabaseManager& database) {
    DictPtr data = GetConversionDataFromSpread(database);
    if (!data)
        throw NullReferenceException(std::string("No conversion data in sheet ") +
                                     kConversionsSheet);
    DictPtr factors = MVUtils::LoadDict(data, kTimeFactor);
    DictPtr bases = MVUtils::LoadDict(data, kCompressionBase);
    struct Slot {
        const char* kind;
        double* factor;
        double* base;
    };
    // Ties each kind in the sheet to the two values it fills. A new kind needs a row here and a
    // higher count in the array and both loops below.
    const Slot slots[] = {
        {"resource", &RESOURCE_TIME_FACTOR, &RESOURCE_COMPRESSION_BASE},
        {"rent", &RENT_TIME_FACTOR, &RENT_COMPRESSION_BASE},
        {"fullness", &FULLNESS_TIME_FACTOR, &FULLNESS_COMPRESSION_BASE},
        {"debris", &DEBRIS_TIME_FACTOR, &DEBRIS_COMPRESSION_BASE},
        {"construction", &CONSTRUCTION_TIME_FACTOR, &CONSTRUCTION_COMPRESSION_BASE},
        {"task", &TASK_TIME_FACTOR, &TASK_COMPRESSION_BASE},
    };
    // Read and checked in full before any value changes, so a failed construction leaves the
    // previous values in place.
    double values[6][2];
    for (size_t i = 0; i < 6; ++i) {
        const double factor = MVUtils::LoadDouble(factors, slots[i].kind);
        // The base test below is written as a negation so that a NaN base, for which every
        // comparison is false, is refused too.
        const double base = MVUtils::LoadDouble(bases, slots[i].kind);
        // A base of 1 or less, or a negative factor, would give infinite, negative or
        // meaningless prices.
        if (!(base > 1.0) || !std::isfinite(base) || factor < 0.0)
            throw ArgumentException(std::string("Invalid conversion for ") + slots[i].kind);
        values[i][0] = factor;
        values[i][1] = base;
    }
    // Nothing in this loop can throw, which is what makes the change all or none.
    for (size_t i = 0; i < 6; ++i) {
        *slots[i].factor = values[i][0];
        *slots[i].base = values[i][1];
    }
}

CostPtr ResourceManager::CalculateTimeToJjCost(uint64_t time, double timeToJjFactor,
                                               double timeCompressionBase) {
    // Adding 1 makes a wait of 0 cost nothing, as ln 1 is 0. A time of 16 with factor 0.5 and base
    // 2 gives x = 9 and a price of 4.
    const double x = static_cast<double>(time) * timeToJjFactor + 1.0;
    auto amounts = std::make_shared<AmountMap>();
    (*amounts)[HARD_CURRENCY] = LogCeiling(x, timeCompressionBase);
    return std::make_shared<Cost>(std::move(amounts));
}

CostPtr ResourceManager::CalculateCraftRushCost(uint64_t recipeTime) {
    // The pair is read at each call. Before LoadConversions has run both values are 0, which makes
    // the quotient -0 and the price 0.
    return CalculateTimeToJjCost(recipeTime, RESOURCE_TIME_FACTOR, RESOURCE_COMPRESSION_BASE);
}

CostPtr ResourceManager::CalculateRentRushCost(uint64_t rentTime) {
    return CalculateTimeToJjCost(rentTime, RENT_TIME_FACTOR, RENT_COMPRESSION_BASE);
}

CostPtr ResourceManager::CalculateFullnessRushCost(uint64_t fullnessTime) {
    return CalculateTimeToJjCost(fullnessTime, FULLNESS_TIME_FACTOR, FULLNESS_COMPRESSION_BASE);
}

CostPtr ResourceManager::CalculateDebrisRushCost(uint64_t timeLeft) {
    return CalculateTimeToJjCost(timeLeft, DEBRIS_TIME_FACTOR, DEBRIS_COMPRESSION_BASE);
}

CostPtr ResourceManager::CalculateConstructionRushCost(uint64_t timeLeft) {
    return CalculateTimeToJjCost(timeLeft, CONSTRUCTION_TIME_FACTOR, CONSTRUCTION_COMPRESSION_BASE);
}

CostPtr ResourceManager::CalculateTaskRushCost(uint64_t timeLeft) {
    return CalculateTimeToJjCost(timeLeft, TASK_TIME_FACTOR, TASK_COMPRESSION_BASE);
}

int32_t ResourceManager::CompressTimeCost(double costValue, double base) {
    // The 1 is added here as in the rush prices, so a value of 8 with base 2 also gives 4. The
    // base comes straight from the caller and does not pass the checks of LoadConversions.
    return LogCeiling(costValue + 1.0, base);
}

int32_t ResourceManager::GetResourcesPackageCostInHardCurrencyValue(
    const CostPtr& resourcesNeeded) const {
    if (!resourcesNeeded)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    float sum = 0.0f;
    for (const auto& [did, amount] : *resourcesNeeded->ResourceAmounts()) {
        auto it = resources->find(did);
        if (it == resources->end())
            throw KeyNotFoundException("The given key '" + std::to_string(did) +
                                       "' was not present in the dictionary.");
        // A conversion of 0 gives an infinite quotient, which the rounding holds at its limit.
        sum += static_cast<float>(amount) / it->second->HardCurrencyConversion();
    }
    // Rounding once, after the sum, keeps fractions from being charged per entry: 10 at a
    // conversion of 4 and 5 at 2 make 2.5 + 2.5 = 5, where rounding each would give 6.
    return CeilingSaturated(static_cast<double>(sum));
}

}  // namespace town
