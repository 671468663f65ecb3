// The recipe of a reward as content writes it: weighted buckets of amount generators, rolled into
// a concrete Reward when one is due.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/AmountDictionary.h"
#include "content/CdfDictionary.h"
#include "content/ProbabilityDictionary.h"
#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "foundation/Value.h"

namespace town {

class ResourceManager;
class Simulation;
class RewardDefinition;
using RewardDefinitionPtr = std::shared_ptr<RewardDefinition>;

class RewardDefinition {
  public:
    static constexpr const char* SUMMARY = "summary";

    // One outcome of a definition: a generator map per part of a reward, each may be null.
    class GeneratorBucket {
      public:
        GeneratorBucket(GeneratorMapPtr resources, GeneratorMapPtr buildings,
                        GeneratorMapPtr recipes, GeneratorMapPtr movies, GeneratorMapPtr costumes,
                        RewardPtr summary);

        // "[GeneratorBucket (" + did + ": " + generator text per entry of each non-null map,
        // in the order resources, buildings, recipes, movies, costumes + ")]".
        std::string ToString() const;

        GeneratorMapPtr resourcesGenerator;
        GeneratorMapPtr buildingsGenerator;
        GeneratorMapPtr recipesGenerator;
        GeneratorMapPtr moviesGenerator;
        GeneratorMapPtr costumesGenerator;
        RewardPtr summary;
    };
    using GeneratorBucketPtr = std::shared_ptr<GeneratorBucket>;
    using Buckets = CdfDictionary<GeneratorBucketPtr>;

    // A null bucket set is an empty one.
    RewardDefinition(Buckets::Ptr buckets, RewardPtr summary);

    // Null for null. With "cdf": the weighted buckets and the top-level "summary"; without it,
    // the object is one bucket of probability 1 and the summary is its "summary" or, when that
    // key is absent, the bucket's own summary.
    static RewardDefinitionPtr FromDict(const DictPtr& dict);
    // Null for null; anything but a dictionary is an InvalidCastException.
    static RewardDefinitionPtr FromObject(const Value& o);
    // One bucket object (must be a dictionary). Its summary is "summary" when present (null for
    // null), else a computed one when "resources" is present (expected values truncated, with
    // "thought_icon" and "random_land"), else none.
    static GeneratorBucketPtr FromDictInnerHelper(const Value& obj);
    // The generator map under key, or null when the key is absent.
    static GeneratorMapPtr ParseOrNull(const DictPtr& dict, std::string_view key);

    // {"resources": the summary's amounts}; {"resources": {}} without a summary.
    DictPtr ToDict() const;
    const RewardPtr& Summary() const { return summary; }
    const Buckets::Ptr& GeneratorBuckets() const { return generatorBuckets; }

    // The lowest truncated expected value of nKey over the buckets that have a generator for
    // it; 0 when below 0 or when no bucket has one.
    int32_t LowestResourceValue(int32_t nKey) const;

    // Rolls one reward: null when the bucket draw picks nothing; the consolation reward when
    // nothing receivable was rolled; unless forced, trimmed by the reward cap (25 soft
    // currency added when it cut anything). The consolation reward of the shorter forms is an
    // empty reward with the summary's random-land flag.
    RewardPtr GenerateReward(Simulation& simulation, bool forceReward);
    RewardPtr GenerateReward(Simulation& simulation, bool inferThoughtIconIfNull, bool forceReward);
    RewardPtr GenerateReward(Simulation& simulation, RewardPtr consolationReward,
                             bool inferThoughtIconIfNull, bool forceReward);

    // The icon of the first rolled did that is no currency, level or XP; else of the premium
    // currency, soft currency or XP, in that order; else none.
    std::optional<std::string> InferThoughtIcon(const AmountMapPtr& resourceAmounts,
                                                const ResourceManager& resourceMgr) const;
    // When the amounts hold productId: rv = its resource's icon texture name, true.
    static bool IdToStringHelper(int32_t productId, std::optional<std::string>& rv,
                                 const AmountMapPtr& resourceAmounts,
                                 const ResourceManager& resourceMgr);

    // Both bucket sets, probabilities kept as they are; no summary.
    RewardDefinitionPtr Join(const RewardDefinition& that) const;
    void Normalize() { generatorBuckets->Normalize(); }
    void Validate(bool ensureFullRange) const { generatorBuckets->Validate(ensureFullRange, ""); }

    std::string ToString() const;

  private:
    // The reward to hand out for a rolled bucket, before the reward cap.
    RewardPtr Collect(Simulation& simulation, const GeneratorBucket& bucket,
                      const RewardPtr& consolationReward, bool inferThoughtIconIfNull,
                      bool forceReward) const;

    Buckets::Ptr generatorBuckets;
    RewardPtr summary;
};

}  // namespace town
