// The run-time progress of one use of a condition: its result, its count and the operands'
// states, saved as a flat list of met condition ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/Exception.h"
#include "quests/ConditionDescription.h"
#include "quests/ConditionResult.h"
#include "quests/ConditionalProgress.h"
#include "quests/ICondition.h"

namespace town {

class ConditionState {
  public:
    // A new state: UNINITIALIZED, count 0, the sub-states the definition makes. A null
    // definition is an ArgumentException.
    explicit ConditionState(ConditionPtr definition);

    // Brings the state up to date for one trigger; true when something changed.
    bool Recalculate(Game* game, const TriggerPtr& trigger);
    ConditionResult Examine() const { return SelfExam; }
    // Restores a new state from saved progress: each state counts the entries of its own id.
    void Hydrate(const ConditionalProgress& progress, Game* game);
    // Appends the met ids, depth first, operands before the state itself: the id Count times
    // when PASS or UNDECIDED.
    void GetMetIds(std::vector<uint32_t>& completedIds) const;
    ConditionalProgress Dehydrate() const;
    // The met ids of every state in order, in one list (the chunks of a quest's end).
    static ConditionalProgress DehydrateChunks(const std::vector<const ConditionState*>& states);

    std::vector<ConditionDescription> Describe(Game* game) const { return {DescribeMe(game)}; }
    ConditionDescription DescribeMe(Game* game) const;

    // The definition as class T; a definition of another class is an InvalidCastException.
    template <class T>
    std::shared_ptr<const T> GetDefinition() const {
        if (!definition) return nullptr;
        auto typed = std::dynamic_pointer_cast<const T>(definition);
        if (!typed) throw InvalidCastException("The condition is not of the asked class");
        return typed;
    }
    const ConditionPtr& Definition() const { return definition; }
    const std::vector<std::unique_ptr<ConditionState>>& SubStates() const { return substates; }
    std::string ToString() const;

    ConditionResult SelfExam = ConditionResult::UNINITIALIZED;
    uint32_t Count = 0;

    // Adds to the count, staying at the largest count instead of wrapping.
    void AddToCount(uint64_t amount);

  private:
    // The ids met before a trigger, for prerequisite checks.
    using MetSet = std::unordered_set<uint32_t>;
    using IdCounts = ConditionalProgress::IdCounts;

    bool Recalculate(Game* game, const TriggerPtr& trigger, const MetSet* met);
    void Hydrate(const IdCounts& counts, Game* game, const MetSet* met);
    void CollectMet(MetSet& met) const;
    bool PrerequisitesMet(const MetSet* met) const;
    // Whether this state or any below it has prerequisites, so the met set is worth making.
    bool AnyPrerequisites() const;

    ConditionPtr definition;
    std::vector<std::unique_ptr<ConditionState>> substates;
    bool treeHasPrerequisites = false;
};

}  // namespace town
