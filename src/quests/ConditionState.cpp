/*
 * Tracks how far one condition has come, as a tree of states that mirrors the definition's
 * operands. Construction builds the whole tree; Hydrate can then restore saved counts, and
 * Recalculate feeds in triggers, both handling sub-states before the definition evaluates the
 * state itself. When the tree has prerequisites, both first gather the ids already met and hand
 * that one set down the recursion, so a result reached during the pass does not unlock another
 * condition in it.
 */
#include "quests/ConditionState.h"

#include <algorithm>
#include <limits>

#include "world/simulation/Trigger.h"

namespace town {

namespace {

constexpr uint64_t kMaxCount = std::numeric_limits<uint32_t>::max();

// Partial progress counts: an UNDECIDED state at 1 of 3 is saved as one entry and also satisfies a
// prerequisite on its id. A PASS with count 0, such as a tree whose count was never raised, gives
// no id.
bool Counts(ConditionResult result, uint32_t count) {
    return (result == ConditionResult::PASS || result == ConditionResult::UNDECIDED) && count > 0;
}

}  // namespace

ConditionState::ConditionState(ConditionPtr def) : definition(std::move(def)) {
    if (!definition) throw ArgumentException("A condition state needs a definition");
    substates.reserve(2);
    definition->FillSubstates(substates);
    // Has to follow FillSubstates, since the check walks the sub-states.
    treeHasPrerequisites = AnyPrerequisites();
}

bool ConditionState::AnyPrerequisites() const {
    if (!definition->PrerequisiteConditions().empty()) return true;
    return std::any_of(substates.begin(), substates.end(),
                       [](const auto& sub) { return sub->AnyPrerequisites(); });
}

void ConditionState::AddToCount(uint64_t amount) {
    // The sum is made in 64 bits: 4294967290 plus 10 is cut to 4294967295, where 32 bits would
    // wrap to 4.
    Count = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{Count} + amount, kMaxCount));
}

void ConditionState::CollectMet(MetSet& met) const {
    for (const auto& sub : substates) sub->CollectMet(met);
    if (Counts(SelfExam, Count)) met.insert(definition->Id());
}

bool ConditionState::PrerequisitesMet(const MetSet* met) const {
    // A null set fails any prerequisite; the public calls pass one only when the whole tree has
    // none.
    for (uint32_t id : definition->PrerequisiteConditions())
        if (!met || !met->contains(id)) return false;
    return true;
}

bool ConditionState::Recalculate(Game* game, const TriggerPtr& trigger) {
    if (!treeHasPrerequisites) return Recalculate(game, trigger, nullptr);
    MetSet met;
    CollectMet(met);
    return Recalculate(game, trigger, &met);
}

bool ConditionState::Recalculate(Game* game, const TriggerPtr& trigger, const MetSet* met) {
    if (!PrerequisitesMet(met)) return false;
    if (SelfExam == ConditionResult::PASS || SelfExam == ConditionResult::FAIL) return false;
    const ConditionResult before = SelfExam;
    const uint32_t countBefore = Count;
    bool changed = false;
    // The first sub-state to report a change uses up the trigger, and those after it do not see
    // it. A first evaluation is reported as a change too.
    for (const auto& sub : substates)
        if (sub->Recalculate(game, trigger, met)) {
            changed = true;
            break;
        }
    definition->Evaluate(*this, game, trigger);
    return SelfExam != ConditionResult::UNDECIDED || before == ConditionResult::UNINITIALIZED ||
           changed || Count != countBefore;
}

void ConditionState::Hydrate(const ConditionalProgress& progress, Game* game) {
    const IdCounts& counts = progress.Counts();
    if (!treeHasPrerequisites) return Hydrate(counts, game, nullptr);
    MetSet met;
    CollectMet(met);
    Hydrate(counts, game, &met);
}

void ConditionState::Hydrate(const IdCounts& counts, Game* game, const MetSet* met) {
    // Operands come first, because a tree's Evaluate reads their results.
    for (const auto& sub : substates) sub->Hydrate(counts, game, met);
    auto it = counts.find(definition->Id());
    Count = it == counts.end() ? 0 : it->second;
    // Enough saved entries give PASS without asking the definition: with a required count of 3,
    // three entries pass here, while two leave the count at 2 and go on to the checks below.
    if (Count >= definition->Count()) {
        SelfExam = ConditionResult::PASS;
        return;
    }
    if (SelfExam != ConditionResult::UNINITIALIZED) return;
    if (!PrerequisitesMet(met)) {
        SelfExam = ConditionResult::UNDECIDED;
        return;
    }
    definition->Evaluate(*this, game, Trigger::Null());
}

void ConditionState::GetMetIds(std::vector<uint32_t>& completedIds) const {
    for (const auto& sub : substates) sub->GetMetIds(completedIds);
    // A count of 3 for id 7 is written as 7, 7, 7, from which Hydrate gets the count back.
    if (Counts(SelfExam, Count)) completedIds.insert(completedIds.end(), Count, definition->Id());
}

ConditionalProgress ConditionState::Dehydrate() const {
    auto ids = std::make_shared<ConditionalProgress::IdList>();
    GetMetIds(*ids);
    return ConditionalProgress(std::move(ids));
}

ConditionalProgress ConditionState::DehydrateChunks(
    const std::vector<const ConditionState*>& states) {
    auto ids = std::make_shared<ConditionalProgress::IdList>();
    for (const ConditionState* state : states)
        if (state) state->GetMetIds(*ids);
    return ConditionalProgress(std::move(ids));
}

ConditionDescription ConditionState::DescribeMe(Game* game) const {
    return ConditionDescription{definition->Id(), Count, definition->Count(),
                                SelfExam == ConditionResult::PASS, definition->Description(game)};
}

std::string ConditionState::ToString() const {
    std::string subs = "[";
    for (const auto& sub : substates) subs += sub->ToString() + ", ";
    subs += "]";
    return std::string("ConditionState:(SelfExam=") + ConditionResultName(SelfExam) +
           ", Definition=" + definition->ToString() + ", Count=" + std::to_string(Count) +
           ", Substates=" + subs + ")";
}

}  // namespace town
