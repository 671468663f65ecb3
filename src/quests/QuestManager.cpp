/*
 * Keeps the quest records and definitions and moves quests from waiting to active to completed as
 * triggers arrive. Construction fills the tables from the quest files; saved quests registered
 * later are sorted into the did sets. A trigger pass checks start conditions first and end
 * conditions second, so a quest can start and finish in one pass. Starts and progress become
 * recorded actions, whose triggers are held back in deferredTriggers and routed when the pass is
 * over. Routing can lead to another pass, so loops here run over copies and check the sets again.
 */
#include "quests/QuestManager.h"

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/RaisePrefixed.h"
#include "gamestate/Game.h"
#include "quests/ConditionState.h"
#include "quests/ConditionTypes.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventData.h"
#include "quests/MicroEventManager.h"
#include "quests/Quest.h"
#include "quests/QuestAction.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestTemplate.h"
#include "services/store/Config.h"
#include "services/sync/KXSettings.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"

namespace town {

namespace {

constexpr const char* kType = "type";

// The did of a quest object for error texts, read without failing.
std::string DidLabel(const DictPtr& data) {
    // Runs while another error is being handled, so it must not raise itself: a missing or
    // non-integer did gives "?".
    const Value* did = data->Find(QuestDefinition::DID);
    return did && did->IsInteger() ? did->ToString() : "?";
}

}  // namespace

QuestManager::QuestManager() { LoadAndInitializeQuestPrototypes(); }

QuestManager::~QuestManager() = default;

// --- Loading ---------------------------------------------------------------------------------

std::vector<std::string> QuestManager::GetFilesToLoad() const {
    // The manifest refresh has already resolved each name to its patched or shipped copy.
    return Config::QUESTS_PATH.value_or(std::vector<std::string>{});
}

void QuestManager::LoadAndInitializeQuestPrototypes() {
    for (const std::string& file : GetFilesToLoad()) LoadQuestFile(GetFilePathFromString(file));
}

// A file that is no list, or an entry that is no object, raises and ends the loading. An entry
// without a type, or with an unknown one, is logged and skipped, and the rest still load.
void QuestManager::LoadQuestFile(const std::string& path) {
    const Value parsed = Json::Parse(MVUtils::ReadAllText(path));
    if (!parsed.IsList())
        throw InvalidCastException("Quest file " + path + " does not hold a list of quests but " +
                                   (parsed.IsDictionary() ? "an object" : parsed.KindName()));
    size_t number = 0;
    for (const Value& entry : *parsed.AsList()) {
        // Counted from 1 for the error text, so the third element is reported as entry 3.
        ++number;
        if (!entry.IsDictionary())
            throw InvalidCastException("Quest file " + path + ": entry " + std::to_string(number) +
                                       " is not a JSON object");
        const DictPtr data = entry.AsDictionary();
        const Value* type = data->Find(kType);
        if (!type) {
            MVUtils::ErrorLog(Value("Quest Manager cannot process file: " + path));
            continue;
        }
        // A type that is not text is turned into text, so it ends up in the unexpected-type
        // message below.
        const std::string word = type->IsString() ? type->AsString() : type->ToString();
        try {
            if (word == "quest") {
                AddQuestDefinition(QuestDefinition::FromDict(data));
            } else if (word == "quest_template") {
                AddRandomQuestTemplate(QuestTemplate::FromDict(data));
            } else {
                MVUtils::ErrorLog(Value(
                    "Quest Manager found unexpected file type in Quests: " + word + " in " + path));
            }
        } catch (const Exception& error) {
            // Puts the file, the entry's type and its did in front of the message, as the parsers
            // below do not know which file they work on.
            RaisePrefixed(error, "Quest file " + path + ", " + word + " " + DidLabel(data) + ": ");
        }
    }
}

// --- Tables ----------------------------------------------------------------------------------

Quest* QuestManager::AddQuestDefinition(const DefinitionPtr& questDef) {
    const uint32_t did = questDef->Did();
    if ((!KXSettings::EnableRandomQuests() && IsRandomQuestDid(did)) ||
        (!KXSettings::EnableAutoQuests() && IsAutoQuestDid(did)))
        return nullptr;
    Quest* quest = CreateNewQuestInfo(did);
    questDefinitionList.insert_or_assign(did, questDef);
    // The erase matters when a did is defined again: without it the quest would stay tied to the
    // micro event of its former definition.
    if (questDef->MicroEventDID())
        microEventOfQuest[did] = *questDef->MicroEventDID();
    else
        microEventOfQuest.erase(did);
    if (const auto& line = questDef->QuestLine(); line && line->HasProgress()) {
        // The pair starts at 0 and 0 for the line's first quest, and later quests find it there.
        // The second number counts the definitions: three quests in a line give 0 and 3.
        auto [entry, added] = questLineProgress.try_emplace(line->Name(), 0.0f, 0.0f);
        entry.value().second += 1.0f;
    }
    return quest;
}

Quest* QuestManager::CreateNewQuestInfo(uint32_t did) {
    auto quest = std::make_unique<Quest>(did, ConditionalProgress(), ConditionalProgress(),
                                         std::nullopt, std::nullopt, false);
    Quest* record = quest.get();
    // Replacing an entry destroys the old record. The version tells ProcessStartConditions, which
    // holds raw pointers, that it has to look its records up again. Records live on the heap, so
    // other insertions do not move them.
    questList.insert_or_assign(did, std::move(quest));
    ++questListVersion;
    return record;
}

Quest* QuestManager::GetQuest(uint32_t did) const {
    auto found = questList.find(did);
    return found == questList.end() ? nullptr : found->second.get();
}

QuestManager::DefinitionPtr QuestManager::GetQuestDefinition(uint32_t did) const {
    auto found = questDefinitionList.find(did);
    return found == questDefinitionList.end() ? nullptr : found->second;
}

// Quests completed and later deactivated count too, which keeps them from starting again.
bool QuestManager::IsQuestCompleted(uint32_t did) const {
    return completedDids.Contains(did) || deactivatedCompletedDids.Contains(did);
}

// True for a quest tied to a micro event that is not running; without a micro event manager no
// event counts as running. Quests outside micro events give false.
bool QuestManager::InInactiveMicroEvent(Game& game, uint32_t did) const {
    if (microEventOfQuest.empty()) return false;
    auto found = microEventOfQuest.find(did);
    if (found == microEventOfQuest.end()) return false;
    return !game.microEventManager || !game.microEventManager->IsMicroEventActive(found->second);
}

// --- Registering saved quests ----------------------------------------------------------------

void QuestManager::RegisterQuest(Game& game, std::unique_ptr<Quest> quest) {
    const uint32_t did = quest->Did();
    const DefinitionPtr definition = GetQuestDefinition(did);
    // A saved quest without a definition is not kept, but its completion is remembered by did, so
    // IsQuestCompleted still answers true for it.
    if (!definition) {
        if (quest->CompletionTime()) deactivatedCompletedDids.Add(did);
        return;
    }
    if (InInactiveMicroEvent(game, did)) return;
    // Taken before the move: ownership passes to the table while the object stays at its address,
    // so the reference still holds for EnterIntoSets.
    const Quest& stored = *quest;
    questList.insert_or_assign(did, std::move(quest));
    ++questListVersion;
    EnterIntoSets(stored);
}

// For a record whose ownership stays as it is: the same checks apply, but just the did sets
// change, not the table or its version.
void QuestManager::RegisterQuest(Game& game, Quest& quest) {
    const DefinitionPtr definition = GetQuestDefinition(quest.Did());
    if (!definition) {
        if (quest.CompletionTime()) deactivatedCompletedDids.Add(quest.Did());
        return;
    }
    if (InInactiveMicroEvent(game, quest.Did())) return;
    EnterIntoSets(quest);
}

void QuestManager::EnterIntoSets(const Quest& quest) {
    // Completion is tested first because a finished quest may carry a start time as well; it must
    // not count as active. With neither time the quest stays waiting and enters no set.
    if (quest.CompletionTime()) {
        activatedDids.Remove(quest.Did());
        completedDids.Add(quest.Did());
    } else if (quest.StartTime()) {
        activatedDids.Add(quest.Did());
    }
}

// --- Trigger passes --------------------------------------------------------------------------

ConditionResult QuestManager::CombineEndResults(const std::vector<ConditionResult>& results) {
    // PASS needs every result to pass, and an empty list passes. FAIL sticks once seen: pass,
    // undecided, fail, undecided gives FAIL. Without a FAIL the last result that is not PASS
    // remains.
    ConditionResult combined = ConditionResult::PASS;
    for (ConditionResult result : results)
        if (result != ConditionResult::PASS && combined != ConditionResult::FAIL) combined = result;
    return combined;
}

// A null trigger is allowed: the conditions are then examined as they stand, without being
// recalculated.
void QuestManager::ProcessTrigger(const TriggerPtr& trigger, Game& game) {
    if (!isActive) return;
    ProcessStartConditions(trigger, game);
    ProcessEndConditions(trigger, game);
    if (deferredTriggers.empty()) return;
    // The records of an inner pass go to the fresh list and are routed by that pass.
    std::vector<TriggerPtr> taken;
    // The swap empties the member before routing starts, so triggers added meanwhile do not change
    // the list being walked.
    taken.swap(deferredTriggers);
    for (const TriggerPtr& deferred : taken) game.triggerRouter->RouteTrigger(deferred, game);
}

void QuestManager::ProcessStartConditions(const TriggerPtr& trigger, Game& game) {
    // A snapshot: starting a quest routes "reevaluate", which passes over the table again. The
    // records are looked up anew once the table changed meanwhile.
    std::vector<std::pair<uint32_t, Quest*>> snapshot;
    snapshot.reserve(questList.size());
    for (const auto& [did, quest] : questList) snapshot.emplace_back(did, quest.get());
    const uint64_t version = questListVersion;
    for (auto [did, quest] : snapshot) {
        // Checked for each did at its turn, as an earlier quest's start may have activated or
        // completed this one since the snapshot.
        if (activatedDids.Contains(did) || IsQuestCompleted(did)) continue;
        // The snapshot's pointer may lead to a destroyed record once the version differs; a fresh
        // lookup gives the current one, or null.
        if (questListVersion != version) quest = GetQuest(did);
        ConditionState* state = quest ? quest->StartConditions() : nullptr;
        if (!state) continue;
        // Progress is recorded before the result is examined, so a quest that starts now has its
        // met conditions queued ahead of its start action.
        if (trigger && state->Recalculate(&game, trigger))
            ProgressTowardsStartConditions(*quest, game, state->Dehydrate().MetIds());
        const ConditionResult result = state->Examine();
        // Stands after the recalculation: a quest of an inactive event still gathers progress, but
        // can neither start nor fail.
        if (InInactiveMicroEvent(game, did)) continue;
        if (result == ConditionResult::FAIL) {
            FailQuest(*quest);
        } else if (result == ConditionResult::PASS) {
            ActivateQuest(*quest, game);
            EnqueueDeferredAction(game, std::make_shared<QuestStartAction>(*quest));
        }
    }
}

void QuestManager::ProcessEndConditions(const TriggerPtr& trigger, Game& game) {
    // A copy, since completing or failing a quest changes the set during the loop. The check
    // inside skips dids that have left it since.
    const DidSet activated = activatedDids;
    std::vector<ConditionResult> results;
    std::vector<const ConditionState*> states;
    for (uint32_t did : activated) {
        if (!activatedDids.Contains(did)) continue;
        Quest* quest = GetQuest(did);
        if (!quest) continue;
        bool changed = false;
        results.clear();
        states.clear();
        for (const auto& state : quest->EndConditions()) {
            // No early exit: each condition has to see the trigger, even when an earlier one has
            // already failed.
            if (trigger && state->Recalculate(&game, trigger)) changed = true;
            results.push_back(state->Examine());
            states.push_back(state.get());
        }
        const ConditionResult combined = CombineEndResults(results);
        // On PASS progress is recorded even if this trigger changed nothing, as with a null
        // trigger, and before CompleteQuest runs.
        if (combined == ConditionResult::PASS || changed)
            ProgressTowardsEndConditions(*quest, game,
                                         ConditionState::DehydrateChunks(states).MetIds());
        if (combined == ConditionResult::FAIL)
            FailQuest(*quest);
        else if (combined == ConditionResult::PASS)
            CompleteQuest(*quest, game);
    }
}

void QuestManager::ProgressTowardsStartConditions(Quest& quest, Game& game,
                                                  const std::vector<uint32_t>& conditionIds) {
    EnqueueDeferredAction(game,
                          std::make_shared<QuestProgressAction>(
                              quest, QuestProgressAction::ConditionType::START, conditionIds));
}

void QuestManager::ProgressTowardsEndConditions(Quest& quest, Game& game,
                                                const std::vector<uint32_t>& conditionIds) {
    EnqueueDeferredAction(game, std::make_shared<QuestProgressAction>(
                                    quest, QuestProgressAction::ConditionType::END, conditionIds));
}

// The action takes effect and is recorded at once; just its trigger waits. Each call adds two
// entries, the action's own trigger and a null one, so two actions in a pass lead to four
// routings.
void QuestManager::EnqueueDeferredAction(
    Game& game, const std::shared_ptr<PersistedTriggerableAction>& action) {
    action->Process(game);
    game.Record(action);
    deferredTriggers.push_back(action->CreateTrigger(Dictionary::Create()));
    deferredTriggers.push_back(Trigger::Null());
}

void QuestManager::FailQuest(Quest& quest) { activatedDids.Remove(quest.Did()); }

// A completed quest moves to the deactivated set instead of vanishing, so IsQuestCompleted stays
// true; one that was merely active goes back to waiting.
void QuestManager::DeactivateQuest(Game& /*game*/, uint32_t did) {
    activatedDids.Remove(did);
    if (completedDids.Remove(did)) deactivatedCompletedDids.Add(did);
}

// --- Micro events --------------------------------------------------------------

void QuestManager::HandleMicroEventClosedStatusChange(Game& game, MicroEvent* microEvent) {
    if (!microEvent) return;
    const int32_t eventDid = microEvent->Did();
    bool closingDialogQueued = false;
    std::vector<uint32_t> dids;
    // Dids are copied first because ProcessTrigger below may change the table while the loop runs.
    for (const auto& [did, quest] : questList) dids.push_back(did);
    for (uint32_t did : dids) {
        if (IsQuestCompleted(did)) continue;
        const DefinitionPtr definition = GetQuestDefinition(did);
        if (!definition || definition->MicroEventDID() != eventDid) continue;
        if (!microEvent->m_bIsClosed) {
            activatedDids.Add(did);
            ProcessTrigger(nullptr, game);
            continue;
        }
        DeactivateQuest(game, did);
        // The closing dialog belongs to the event, not the quest: it is queued once however many
        // quests are deactivated, and not at all when the event was completed.
        if (microEvent->IsCompleted() || closingDialogQueued) continue;
        const int32_t sequence = microEvent->m_pMicroEventData
                                     ? microEvent->m_pMicroEventData->m_nCloseDialogSequenceDID()
                                     : 0;
        QueueDialogSequences(1, static_cast<uint32_t>(sequence), {}, 0.0f, 0);
        closingDialogQueued = true;
    }
}

// --- Queries ---------------------------------------------------------------------------------

std::vector<int32_t> QuestManager::GetTasksCompleting() const {
    std::vector<int32_t> tasks;
    const DidSet activated = activatedDids;
    for (uint32_t did : activated) {
        const DefinitionPtr definition = GetQuestDefinition(did);
        if (!definition) continue;
        for (const auto& chunk : definition->End().Chunks) {
            if (!dynamic_cast<const TaskCompleteCondition*>(chunk.Condition.get())) continue;
            // The id is read from the condition's saved form; one that saves no "task_id" is left
            // out.
            const DictPtr saved = chunk.Condition->ToDict();
            if (saved && saved->ContainsKey("task_id"))
                tasks.push_back(MVUtils::LoadInt(saved, "task_id"));
        }
    }
    return tasks;
}

}  // namespace town
