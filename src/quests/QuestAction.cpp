/*
 * Records a quest's start, progress and completion, and carries each record out on two targets:
 * Apply changes the live Quest held by the quest manager, Confirm edits the saved game-state
 * dictionary. The shared base handles the did and times on both paths and then calls the persisted
 * action's own step. The progress record does its own work before calling the base, because the
 * base needs the entry it may add; the completion record calls the base first and then grants its
 * reward.
 */
#include "quests/QuestAction.h"

#include "economy/rewards/RewardStateService.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/ConditionalProgress.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"

namespace town {

namespace {

// These keys name fields in the record's own saved form; the did and the two times are also the
// keys of the farm's quest entries, so changing one of those affects both formats.
constexpr const char* kDid = "did";
constexpr const char* kStartTime = "start_time";
constexpr const char* kCompletionTime = "completion_time";
constexpr const char* kConditionType = "condition_type";
constexpr const char* kConditionIds = "condition_ids";
constexpr const char* kReward = "reward";
constexpr const char* kBuildingLabels = "building_labels";

// No ids give an empty list, not null.
ListPtr IdsToList(const std::vector<uint32_t>& ids) {
    ListPtr list = List::Create();
    for (uint32_t id : ids) list->Add(Value(id));
    return list;
}

}  // namespace

// --- QuestAction -----------------------------------------------------------------------------

QuestAction::QuestAction(const char* type, uint32_t questId, std::optional<uint64_t> startTime,
                         std::optional<uint64_t> completionTime)
    : PersistedTriggerableAction(type, Identity::Null()),
      questId(questId),
      startTime(startTime),
      completionTime(completionTime) {}

QuestAction::QuestAction(const char* type, const Quest& quest)
    : QuestAction(type, quest.Did(), quest.StartTime(), quest.CompletionTime()) {}

// The values are listed in the order of the Keys fields. Both times have the same type, so
// swapping them would still compile.
QuestAction::Keys QuestAction::ReadKeys(const DictPtr& data) {
    return {MVUtils::LoadUint(data, kDid), MVUtils::LoadNullableUlong(data, kStartTime),
            MVUtils::LoadNullableUlong(data, kCompletionTime)};
}

DictPtr QuestAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set(kDid, questId);
    data->Set(kStartTime, MVUtils::NullableToObject(startTime));
    data->Set(kCompletionTime, MVUtils::NullableToObject(completionTime));
    return data;
}

// A time the record lacks leaves the quest's own value alone: a record with start 100 and no
// completion sets the start and keeps any completion time already there. The result also tells
// callers that both the manager and the quest exist.
bool QuestAction::StampQuest(Game& game, const char* logName) const {
    Quest* quest = game.questManager ? game.questManager->GetQuest(questId) : nullptr;
    if (!quest) {
        MVUtils::WarningLog(std::string(logName) + ".Apply - Quest " + std::to_string(questId) +
                            " does not exist in the questList.");
        return false;
    }
    if (startTime) quest->Start(*startTime);
    if (completionTime) quest->Complete(*completionTime);
    return true;
}

void QuestAction::Apply(Game& game, uint64_t utcNow) {
    // The second lookup can be dereferenced without a check because StampQuest has just found the
    // same quest. The persisted base step below runs even when it did not.
    if (StampQuest(game, "QuestAction"))
        game.questManager->RegisterQuest(game, *game.questManager->GetQuest(questId));
    PersistedTriggerableAction::Apply(game, utcNow);
}

// Confirm writes through the returned dictionary, so it has to be the entry held in the list and
// not a copy.
DictPtr QuestAction::SavedEntry(const DictPtr& gameState) const {
    const DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
    const ListPtr quests = farm ? MVUtils::TryLoadList(farm, "quests", ListKind::Any) : nullptr;
    if (!quests) return nullptr;
    for (const Value& entry : *quests) {
        const DictPtr saved = entry.AsDictionary();
        const Value* did = saved ? saved->Find(kDid) : nullptr;
        // Comparing as double accepts the did in whatever number type the entry holds, and loses
        // nothing, since a double represents every 32-bit unsigned value exactly.
        if (did && did->IsNumber() && did->NumberAsDouble() == questId) return saved;
    }
    return nullptr;
}

void QuestAction::Confirm(const DictPtr& gameState) {
    if (const DictPtr entry = SavedEntry(gameState)) {
        // Unlike StampQuest, this also writes missing times: a record without a completion time
        // sets the entry's value to null.
        entry->Set(kStartTime, MVUtils::NullableToObject(startTime));
        entry->Set(kCompletionTime, MVUtils::NullableToObject(completionTime));
        entry->Set(Quest::REMINDED, true);
    }
    PersistedTriggerableAction::Confirm(gameState);
}

void QuestAction::AddMoreDataToTrigger(DictPtr& data) const {
    data->Set("quest_id", static_cast<int32_t>(questId));
}

TriggerPtr QuestAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger(
        ClassName(), [this](DictPtr& more) { AddMoreDataToTrigger(more); }, std::nullopt,
        std::nullopt);
}

// --- QuestStartAction ------------------------------------------------------------------------

std::shared_ptr<QuestStartAction> QuestStartAction::FromDict(const DictPtr& data) {
    const Keys keys = ReadKeys(data);
    return std::make_shared<QuestStartAction>(keys.questId, keys.startTime, keys.completionTime);
}

// --- QuestProgressAction ---------------------------------------------------------------------

QuestProgressAction::QuestProgressAction(const Quest& quest, ConditionType conditionType,
                                         const IdList& ids)
    : QuestAction(TYPE, quest),
      conditionType(conditionType),
      conditionIds(std::make_shared<IdList>(ids)) {}

// A null list becomes an empty one, so conditionIds is never null after construction and the other
// methods can dereference it unchecked.
QuestProgressAction::QuestProgressAction(uint32_t questId, std::optional<uint64_t> startTime,
                                         std::optional<uint64_t> completionTime,
                                         ConditionType conditionType, std::shared_ptr<IdList> ids)
    : QuestAction(TYPE, questId, startTime, completionTime),
      conditionType(conditionType),
      conditionIds(ids ? std::move(ids) : std::make_shared<IdList>()) {}

QuestProgressAction::ConditionType QuestProgressAction::ConditionTypeFromString(
    const std::string& text) {
    if (text == "s") return ConditionType::START;
    if (text == "e") return ConditionType::END;
    throw ArgumentException("Unrecognized condition type string:  " + text);
}

std::string QuestProgressAction::ConditionTypeToString(ConditionType type) {
    switch (type) {
        case ConditionType::START:
            return "s";
        case ConditionType::END:
            return "e";
    }
    // Reached only by a value cast from outside the enumeration. The message shows its number, so
    // 2 ends in "type:  2".
    throw ArgumentException("Unrecognized condition type:  " +
                            std::to_string(static_cast<int32_t>(type)));
}

std::shared_ptr<QuestProgressAction> QuestProgressAction::FromDict(const DictPtr& data) {
    const Keys keys = ReadKeys(data);
    const ConditionType type =
        ConditionTypeFromString(MVUtils::LoadString(data, kConditionType).value_or(""));
    const ConditionalProgress ids = ConditionalProgressSerializer::DeserializeProgress(
        MVUtils::LoadList(data, kConditionIds, ListKind::Any));
    // The met ids are copied into a fresh list, which the constructor keeps, so the record does
    // not depend on the local progress object.
    return std::make_shared<QuestProgressAction>(keys.questId, keys.startTime, keys.completionTime,
                                                 type, std::make_shared<IdList>(ids.MetIds()));
}

DictPtr QuestProgressAction::ToDict() const {
    DictPtr data = QuestAction::ToDict();
    data->Set(kConditionType, ConditionTypeToString(conditionType));
    data->Set(kConditionIds, IdsToList(*conditionIds));
    return data;
}

void QuestProgressAction::Apply(Game& game, uint64_t utcNow) {
    if (StampQuest(game, "QuestProgressAction")) {
        Quest& quest = *game.questManager->GetQuest(questId);
        // The quest gets its own copy of the ids; sharing the list would let later changes to the
        // quest's progress alter this record.
        ConditionalProgress progress(std::make_shared<IdList>(*conditionIds));
        if (conditionType == ConditionType::END)
            quest.SetEndProgress(std::move(progress));
        else
            quest.SetStartProgress(std::move(progress));
        // Registered after the progress is replaced, so that registration works with the new ids.
        game.questManager->RegisterQuest(game, quest);
    }
    // The base stamps the same times again, which changes nothing, and registers the quest once
    // more. For an unknown quest both steps log, each under its own name.
    QuestAction::Apply(game, utcNow);
}

// Works on the saved dictionary alone and does not need the live quest. Missing containers are
// created on the way, so the ids are stored even in a game state without a farm.
void QuestProgressAction::Confirm(const DictPtr& gameState) {
    const char* side = conditionType == ConditionType::END ? Quest::MET_END_CONDITION_IDS
                                                           : Quest::MET_START_CONDITION_IDS;
    if (const DictPtr entry = SavedEntry(gameState)) {
        DictPtr conditions = MVUtils::TryLoadDict(entry, Quest::CONDITIONS);
        if (!conditions) {
            conditions = Dictionary::Create();
            entry->Set(Quest::CONDITIONS, conditions);
        }
        // Replaces the ids of this side and leaves the other side's list as it was; the ids are
        // not merged with those already saved.
        conditions->Set(side, IdsToList(*conditionIds));
    } else {
        DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
        if (!farm) {
            farm = Dictionary::Create();
            gameState->Set("farm", farm);
        }
        DictPtr conditions = Dictionary::Create();
        // The side the record does not concern starts out empty: an END record with ids 3 and 5
        // gives an empty start list and an end list of 3, 5.
        const bool end = conditionType == ConditionType::END;
        conditions->Set(Quest::MET_START_CONDITION_IDS,
                        end ? List::Create() : IdsToList(*conditionIds));
        conditions->Set(Quest::MET_END_CONDITION_IDS,
                        end ? IdsToList(*conditionIds) : List::Create());
        DictPtr added = Dictionary::Create();
        added->Set(kDid, questId);
        // Only a placeholder, as the base call below finds the added entry by its did and fills in
        // both times and the reminder flag.
        added->Set(kStartTime, Value());
        added->Set(Quest::CONDITIONS, conditions);
        MVUtils::GetOrCreateList(farm, "quests", ListKind::Any)->Add(Value(added));
    }
    // Must come after the entry has been added, because the base changes only an entry it can find
    // and would otherwise leave the new one without its times.
    QuestAction::Confirm(gameState);
}

// --- QuestCompleteAction ---------------------------------------------------------------------

QuestCompleteAction::QuestCompleteAction(const Quest& quest, RewardPtr reward,
                                         DictPtr buildingLabels)
    : QuestAction(TYPE, quest),
      reward(std::move(reward)),
      buildingLabels(std::move(buildingLabels)) {}

QuestCompleteAction::QuestCompleteAction(uint32_t questId, std::optional<uint64_t> startTime,
                                         std::optional<uint64_t> completionTime, RewardPtr reward,
                                         DictPtr buildingLabels)
    : QuestAction(TYPE, questId, startTime, completionTime),
      reward(std::move(reward)),
      buildingLabels(std::move(buildingLabels)) {}

std::shared_ptr<QuestCompleteAction> QuestCompleteAction::FromDict(const DictPtr& data) {
    const Keys keys = ReadKeys(data);
    // The reward key is required, as ToDict writes it even without a reward, then as null.
    MVUtils::AssertKeyExists(data, kReward);
    return std::make_shared<QuestCompleteAction>(keys.questId, keys.startTime, keys.completionTime,
                                                 Reward::FromObject(data->Get(kReward)),
                                                 MVUtils::TryLoadDict(data, kBuildingLabels));
}

DictPtr QuestCompleteAction::ToDict() const {
    DictPtr data = QuestAction::ToDict();
    data->Set(kReward, reward ? Value(reward->ToDict()) : Value());
    data->Set(kBuildingLabels, buildingLabels ? Value(buildingLabels) : Value());
    return data;
}

// Does nothing unless the game has both the community event manager and the service that is
// called.
void QuestCompleteAction::Process(Game& game) {
    if (game.communityEventManager && game.services.communityEvents)
        game.services.communityEvents->QuestComplete(questId);
}

// The base goes first so that the quest is stamped and registered before the reward changes the
// game. An unknown quest does not stop the reward, since the base only logs it.
void QuestCompleteAction::Apply(Game& game, uint64_t utcNow) {
    QuestAction::Apply(game, utcNow);
    // Takes the record's own time and not utcNow; Confirm passes the same time, so the live and
    // the saved game are rewarded as of one moment.
    if (reward) game.ApplyReward(reward, GetTime(), true);
}

void QuestCompleteAction::Confirm(const DictPtr& gameState) {
    QuestAction::Confirm(gameState);
    // Written to the saved game even when no quest entry matched, just as in Apply.
    if (reward) RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
}

}  // namespace town
