/*
 * Counts matching triggers for a condition. The matchers arrive ready made, through the
 * constructor or Parse, and the condition owns them from then on. Evaluate keeps all progress in
 * the ConditionState it is given, so one condition can serve many states. WriteTargets goes the
 * other way, from matchers back to condition data.
 */
#include "quests/MatchableCondition.h"

#include <limits>

#include "foundation/NotImplementedException.h"
#include "gamestate/Game.h"
#include "quests/ConditionState.h"
#include "quests/Matcher.h"
#include "world/simulation/Simulation.h"

namespace town {

MatchableCondition::MatchableCondition(uint32_t id, uint32_t count, const std::string& loadToken,
                                       TypeList relevantTypes, MatcherList matcherList,
                                       std::vector<uint32_t> prerequisiteConditions,
                                       int32_t existsId)
    : matchers(std::move(matcherList)), simulatedExistsID(existsId) {
    Initialize(id, count, loadToken, std::move(relevantTypes), std::move(prerequisiteConditions));
}

void MatchableCondition::Parse(const DictPtr& loadedData, const std::string& loadToken,
                               TypeList relevantTypes, MatcherList matcherList, int32_t existsId) {
    LoadableCondition::Parse(loadedData, loadToken, std::move(relevantTypes));
    matchers = std::move(matcherList);
    simulatedExistsID = existsId;
}

std::string MatchableCondition::ToString() const {
    std::string text = "MatchableCondition:(, matchers=[";
    for (const auto& matcher : matchers) text += matcher->ToString() + ",";
    return text + "], " + LoadableCondition::ToString() + ")";
}

std::string MatchableCondition::Description(Game* /*game*/) const {
    throw NotImplementedException("The condition " + std::to_string(Id()) + " has no description");
}

void MatchableCondition::Evaluate(ConditionState& state, Game* game,
                                  const TriggerPtr& trigger) const {
    if (!IsTypeApplicable(*trigger)) {
        if (state.SelfExam == ConditionResult::UNINITIALIZED)
            state.SelfExam = ConditionResult::UNDECIDED;
        return;
    }
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    // Starts at 1, so a condition without matchers counts each applicable trigger once.
    uint64_t product = 1;
    for (const auto& matcher : matchers) {
        // Amounts multiply: 2 and 3 count 6. Clamping after each step keeps the next 64-bit
        // product from overflowing.
        product = std::min(product * matcher->MatchAmount(game, trigger->Data()), kMax);
        if (product == 0) break;
    }
    // A product of 0 still goes on to the check below, because the exists object may have come or
    // gone since the last trigger.
    state.AddToCount(product);
    uint64_t needed = Count();
    uint64_t extra = 0;
    // With a count of 3, needed becomes 4: a state count of 3 passes while the object is found (3
    // + 1) and is UNDECIDED while it is not (3 + 0).
    if (simulatedExistsID >= 1) {
        ++needed;
        if (game && game->simulation &&
            game->simulation->FindSimulated(std::optional<int32_t>(simulatedExistsID)))
            extra = 1;
    }
    state.SelfExam =
        state.Count + extra >= needed ? ConditionResult::PASS : ConditionResult::UNDECIDED;
}

void MatchableCondition::WriteTargets(const DictPtr& dict, bool comparisonsAsText) const {
    for (const auto& matcher : matchers) {
        const auto* base = dynamic_cast<const Matcher*>(matcher.get());
        for (const std::string& key : matcher->Keys()) {
            if (!matcher->IsRequired(key)) continue;
            // An IMatcher that is no Matcher offers no stored target; the null Value sends it to
            // the text branch.
            const Value& target = base ? base->GetProperty(key).Target() : Value();
            // The deep copy keeps later edits of the written dictionary out of this condition.
            if (target.IsDictionary() && !comparisonsAsText)
                dict->Set(key, Value(target.AsDictionary()->DeepCopy()));
            else
                dict->Set(key, matcher->GetTarget(key));
        }
    }
}

DictPtr MatchableCondition::ToDict() const {
    DictPtr dict = LoadableCondition::ToDict();
    WriteTargets(dict, false);
    if (simulatedExistsID >= 1) dict->Set(SIMULATED_EXISTS, simulatedExistsID);
    return dict;
}

}  // namespace town
