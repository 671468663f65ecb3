/*
 * Parses reward definitions into weighted buckets of generators and answers questions about them
 * without rolling. FromDict accepts either a "cdf" list of buckets or a single bucket object, and
 * both paths build each bucket with FromDictInnerHelper. Each bucket may carry a summary, a plain
 * Reward that is written out or computed from expected values, and the definition holds a separate
 * one of its own. ToDict writes only the summary's resource amounts, so its output does not
 * restore the buckets.
 */
#include "content/RewardDefinition.h"

#include <cmath>
#include <limits>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"

namespace town {

namespace {

// An expected value read as a 32-bit float and cut toward zero; a missing text fails as the
// float parser does, values past the int32 range hold at its limits and NaN gives 0.
int32_t TruncatedExpectedValue(const std::optional<std::string>& text) {
    if (!text) throw ArgumentException("Value cannot be null.\nParameter name: s");
    const float f = NumberText::ParseFloat(*text);
    // NaN has to be caught first: both range checks below are false for it, and casting it to an
    // integer is undefined.
    if (std::isnan(f)) return 0;
    // The limit is 2 to the power 31, which a float holds exactly, whereas the int32 maximum does
    // not fit a float. Anything from there up would make the final cast undefined.
    if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

DictPtr AsDictionaryOrCastFailure(const Value& o) {
    if (!o.IsDictionary())
        throw InvalidCastException(std::string("Unable to cast object of type '") + o.KindName() +
                                   "' to type 'Dictionary'.");
    return o.AsDictionary();
}

// A null map adds nothing. Entries follow each other without a separator.
void AppendGenerators(std::string& out, const GeneratorMapPtr& generators) {
    if (!generators) return;
    for (const auto& [did, generator] : *generators)
        out += std::to_string(did) + ": " + generator->ToString();
}

}  // namespace

RewardDefinition::GeneratorBucket::GeneratorBucket(GeneratorMapPtr resources,
                                                   GeneratorMapPtr buildings,
                                                   GeneratorMapPtr recipes, GeneratorMapPtr movies,
                                                   GeneratorMapPtr costumes, RewardPtr summary_)
    : resourcesGenerator(std::move(resources)),
      buildingsGenerator(std::move(buildings)),
      recipesGenerator(std::move(recipes)),
      moviesGenerator(std::move(movies)),
      costumesGenerator(std::move(costumes)),
      summary(std::move(summary_)) {}

std::string RewardDefinition::GeneratorBucket::ToString() const {
    std::string out = "[GeneratorBucket (";
    AppendGenerators(out, resourcesGenerator);
    AppendGenerators(out, buildingsGenerator);
    AppendGenerators(out, recipesGenerator);
    AppendGenerators(out, moviesGenerator);
    AppendGenerators(out, costumesGenerator);
    return out + ")]";
}

RewardDefinition::RewardDefinition(Buckets::Ptr buckets, RewardPtr summary_)
    : generatorBuckets(buckets ? std::move(buckets) : std::make_shared<Buckets>()),
      summary(std::move(summary_)) {}

GeneratorMapPtr RewardDefinition::ParseOrNull(const DictPtr& dict, std::string_view key) {
    const Value* v = dict->Find(key);
    // Only an absent key gives null here. A key that holds null is still passed to the probability
    // parser, as a null dictionary.
    if (!v) return nullptr;
    return ProbabilityDictionary::FromJSONDict(v->IsNull() ? nullptr : v->AsDictionary());
}

RewardDefinition::GeneratorBucketPtr RewardDefinition::FromDictInnerHelper(const Value& obj) {
    DictPtr dict = AsDictionaryOrCastFailure(obj);
    GeneratorMapPtr resources = ParseOrNull(dict, "resources");
    GeneratorMapPtr buildings = ParseOrNull(dict, "buildings");
    GeneratorMapPtr recipes = ParseOrNull(dict, "recipes");
    GeneratorMapPtr movies = ParseOrNull(dict, "movies");
    GeneratorMapPtr costumes = ParseOrNull(dict, "costumes");

    RewardPtr bucketSummary;
    // Tests for presence, not for a value: an explicit null summary leaves the bucket without one
    // and also prevents the computed summary.
    if (const Value* given = dict->Find(SUMMARY)) {
        bucketSummary = Reward::FromObject(*given);
    } else if (resources) {
        auto amounts = std::make_shared<AmountMap>();
        amounts->reserve(resources->size());
        for (const auto& [did, generator] : *resources)
            (*amounts)[did] = TruncatedExpectedValue(generator->GetExpectedValue());
        bucketSummary = std::make_shared<Reward>(
            std::move(amounts), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            MVUtils::TryLoadBool(dict, Reward::RANDOM_LAND).value_or(false),
            MVUtils::TryLoadNullableString(dict, Reward::THOUGHT_ICON));
    }
    return std::make_shared<GeneratorBucket>(std::move(resources), std::move(buildings),
                                             std::move(recipes), std::move(movies),
                                             std::move(costumes), std::move(bucketSummary));
}

RewardDefinitionPtr RewardDefinition::FromDict(const DictPtr& dict) {
    if (!dict) return nullptr;
    // The presence of "cdf" alone selects the weighted form, so a "cdf" that is null or another
    // non-list value throws instead of falling back to a single bucket.
    if (const Value* cdf = dict->Find("cdf")) {
        if (!cdf->IsList())
            throw InvalidCastException(std::string("Unable to cast object of type '") +
                                       cdf->KindName() + "' to type 'List'.");
        Buckets::Ptr buckets = Buckets::FromList(cdf->AsList(), &FromDictInnerHelper);
        // In this form a summary comes only from the top level; those of the individual buckets
        // are not combined into one.
        RewardPtr top = dict->ContainsKey(SUMMARY)
                            ? Reward::FromDict(MVUtils::LoadDict(dict, SUMMARY))
                            : nullptr;
        return std::make_shared<RewardDefinition>(std::move(buckets), std::move(top));
    }
    GeneratorBucketPtr bucket = FromDictInnerHelper(Value(dict));
    // Taken before the bucket is moved into the set, since the local pointer is empty afterwards.
    // The bucket and the definition then share one summary object.
    RewardPtr top = bucket->summary;
    auto buckets = std::make_shared<Buckets>();
    // With probability 1 the lone bucket covers the whole range.
    buckets->Add(std::move(bucket), 1.0);
    return std::make_shared<RewardDefinition>(std::move(buckets), std::move(top));
}

RewardDefinitionPtr RewardDefinition::FromObject(const Value& o) {
    if (o.IsNull()) return nullptr;
    return FromDict(AsDictionaryOrCastFailure(o));
}

DictPtr RewardDefinition::ToDict() const {
    auto out = std::make_shared<Dictionary>(1);
    out->Set("resources", summary ? AmountDictionary::ToJSONDict(*summary->ResourceAmounts())
                                  : std::make_shared<Dictionary>());
    return out;
}

int32_t RewardDefinition::LowestResourceValue(int32_t nKey) const {
    ResultGenerator::LowestTracker<int32_t> lowest;
    for (const GeneratorBucketPtr& bucket : generatorBuckets->ValuesClone()) {
        // A null bucket or one without resources is passed over and does not count as 0, which
        // would otherwise pull the minimum down.
        if (!bucket || !bucket->resourcesGenerator) continue;
        auto it = bucket->resourcesGenerator->find(nKey);
        if (it == bucket->resourcesGenerator->end()) continue;
        // Truncates before comparing, so expected values of 3.9 and 3.2 tie at 3.
        lowest.Take(TruncatedExpectedValue(it->second->GetExpectedValue()));
    }
    return lowest.Result();
}

// Neither operand is changed. Probabilities are not rescaled, so two sets that each sum to 1 give
// a total of 2. Without a summary, the joined definition rolls with no preset icon and no random
// land.
RewardDefinitionPtr RewardDefinition::Join(const RewardDefinition& that) const {
    return std::make_shared<RewardDefinition>(generatorBuckets->Join(*that.generatorBuckets),
                                              nullptr);
}

std::string RewardDefinition::ToString() const {
    // A summary shows as its type name, as no reward text is defined.
    return "[RewardDefinition (summary=" + std::string(summary ? "Reward" : "") +
           "\nbuckets=" + generatorBuckets->ToString() + ")]";
}

}  // namespace town
