// The base of the keyword conditions that count triggers: the product of their matchers'
// amounts is added to the state's count on every applicable trigger.
#pragma once

#include <memory>
#include <vector>

#include "quests/IMatcher.h"
#include "quests/LoadableCondition.h"

namespace town {

class MatchableCondition : public LoadableCondition {
  public:
    using MatcherList = std::vector<std::unique_ptr<IMatcher>>;
    static constexpr const char* SIMULATED_EXISTS = "simulated_exists";

    MatchableCondition() = default;
    // A condition built in code.
    MatchableCondition(uint32_t id, uint32_t count, const std::string& loadToken,
                       TypeList relevantTypes, MatcherList matchers,
                       std::vector<uint32_t> prerequisiteConditions, int32_t simulatedExistsID);

    // The common parse, then the matchers and the exists id are kept.
    void Parse(const DictPtr& loadedData, const std::string& loadToken, TypeList relevantTypes,
               MatcherList matchers, int32_t SimulatedExistsID);

    const MatcherList& Matchers() const { return matchers; }
    int32_t SimulatedExistsID() const { return simulatedExistsID; }

    // "MatchableCondition:(, matchers=[..,], <LoadableCondition text>)".
    std::string ToString() const override;
    // A NotImplementedException; keyword classes give their own.
    std::string Description(Game* game) const override;
    // An inapplicable trigger only decides an uninitialised state (UNDECIDED). Otherwise the
    // product is added and the state passes once the count (plus one while an object of the
    // exists id is in the world) reaches the count (plus one with an exists id). Never fails.
    void Evaluate(ConditionState& state, Game* game, const TriggerPtr& trigger) const override;
    // The common keys, every required matcher key with its target (comparisons as a copy of
    // their object, so the form loads back the same), and "simulated_exists" when set.
    DictPtr ToDict() const override;

  protected:
    // The required matcher keys with their targets, as text or as copied comparison objects.
    void WriteTargets(const DictPtr& dict, bool comparisonsAsText) const;

  private:
    MatcherList matchers;
    int32_t simulatedExistsID = -1;
};

}  // namespace town
