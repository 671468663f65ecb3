/*
 * Loads, saves and prints the progress of one quest. FromDict reads the met condition ids into two
 * progress objects; condition states are attached later from outside and then replace those
 * objects as the source when ToDict collects the ids through StartIds and EndIds. The start and
 * end sides switch over separately, so one can be saved from states while the other still comes
 * from loaded progress.
 */
#include "quests/Quest.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "guidance/GuidanceStepService.h"
#include "quests/QuestDefinition.h"

namespace town {

namespace {

std::string TimeText(const std::optional<uint64_t>& time) {
    return time ? std::to_string(*time) : "null";
}

}  // namespace

// The parameters have the members' names: inside the parentheses the parameter is meant, so the
// progress objects are moved from the arguments. Code added to the body would see the emptied
// parameters, not the members.
Quest::Quest(uint32_t did, ConditionalProgress startProgress, ConditionalProgress endProgress,
             std::optional<uint64_t> startTime, std::optional<uint64_t> completionTime,
             bool triggeredReminder)
    : did(did),
      startProgress(std::move(startProgress)),
      endProgress(std::move(endProgress)),
      startTime(startTime),
      completionTime(completionTime),
      triggeredReminder(triggeredReminder) {}

std::unique_ptr<Quest> Quest::FromDict(const DictPtr& data) {
    const uint32_t did = MVUtils::LoadUint(data, DID);
    const DictPtr conditions = MVUtils::LoadDict(data, CONDITIONS);
    // A null dictionary is treated like an empty one, and the caller must be ready for the null
    // result.
    if (!conditions || conditions->Count() == 0) return nullptr;
    ConditionalProgress start = ConditionalProgressSerializer::DeserializeProgress(
        MVUtils::TryLoadList(conditions, MET_START_CONDITION_IDS, ListKind::Any));
    ConditionalProgress end = ConditionalProgressSerializer::DeserializeProgress(
        MVUtils::TryLoadList(conditions, MET_END_CONDITION_IDS, ListKind::Any));
    std::optional<uint64_t> startTime = MVUtils::TryLoadNullableUlong(data, START_TIME);
    const std::optional<uint64_t> completionTime =
        MVUtils::TryLoadNullableUlong(data, COMPLETION_TIME);
    // A key that is present but null reads as false, like a missing one.
    const bool reminded =
        data->ContainsKey(REMINDED) && MVUtils::LoadNullableBool(data, REMINDED).value_or(false);
    // Keeps the rule that a loaded quest with a completion time also has a start time: no start
    // and completion 500 gives 500 for both.
    if (!startTime && completionTime) startTime = completionTime;
    return std::make_unique<Quest>(did, std::move(start), std::move(end), startTime, completionTime,
                                   reminded);
}

ConditionalProgress Quest::StartIds() const {
    // While a state is attached, progress set through SetStartProgress alone does not reach the
    // saved form.
    return startConditions ? startConditions->Dehydrate() : startProgress;
}

ConditionalProgress Quest::EndIds() const {
    if (endConditions.empty()) return endProgress;
    // Borrowed pointers for this one call; endConditions keeps ownership.
    std::vector<const ConditionState*> states;
    states.reserve(endConditions.size());
    for (const auto& state : endConditions) states.push_back(state.get());
    return ConditionState::DehydrateChunks(states);
}

DictPtr Quest::ToDict() const {
    auto conditions = Dictionary::Create();
    conditions->Set(MET_START_CONDITION_IDS,
                    ConditionalProgressSerializer::SerializeProgress(StartIds()));
    conditions->Set(MET_END_CONDITION_IDS,
                    ConditionalProgressSerializer::SerializeProgress(EndIds()));
    auto dict = Dictionary::Create();
    dict->Set(CONDITIONS, conditions);
    dict->Set(START_TIME, MVUtils::NullableToObject(startTime));
    dict->Set(COMPLETION_TIME, MVUtils::NullableToObject(completionTime));
    dict->Set(DID, did);
    dict->Set(REMINDED, triggeredReminder);
    return dict;
}

std::string Quest::ToString() const {
    std::string ends;
    // Each state is followed by a separator, the last one too, so states A and B print as "[A, B,
    // ]".
    for (const auto& state : endConditions) ends += state->ToString() + ", ";
    return "[Quest (did=" + std::to_string(did) +
           ", reminded=" + (triggeredReminder ? "True" : "False") +
           ", startTime=" + TimeText(startTime) + ", completeTime=" + TimeText(completionTime) +
           ", startProgress=" + startProgress.ToString() +
           ", endProgress=" + endProgress.ToString() +
           ", startConditions=" + (startConditions ? startConditions->ToString() : "null") +
           ", endConditions=[" + ends + "])]";
}

std::shared_ptr<SessionActionTracker> Quest::InstantiateSessionAction(
    const std::shared_ptr<const SessionActionDefinition>& definition) {
    // The guidance service is optional, so callers must expect null as well as a tracker.
    const GuidanceStepService* steps = ServiceRegistry<GuidanceStepService>::Installed();
    if (!definition || !steps) return nullptr;
    return steps->Instantiate(definition);
}

}  // namespace town
