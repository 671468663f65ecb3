// The three quest records: "qs" start, "qp" progress and "qc" completion, on one base.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

class Quest;

// A copy of the quest's did and times when the record was made. Concerns no world object and
// is never caused by the player directly. Its trigger carries only "quest_id".
class QuestAction : public PersistedTriggerableAction {
  public:
    QuestAction(const char* type, uint32_t questId, std::optional<uint64_t> startTime,
                std::optional<uint64_t> completionTime);
    QuestAction(const char* type, const Quest& quest);

    // The envelope, then "did", "start_time" and "completion_time".
    DictPtr ToDict() const override;
    bool IsUserInitiated() const override { return false; }
    // Stamps the quest record's times and registers it again; an unknown quest only logs.
    void Apply(Game& game, uint64_t utcNow) override;
    // The first farm "quests" entry with the did takes the times and "reminded" true.
    void Confirm(const DictPtr& gameState) override;
    // Type: the record's class name; data: "quest_id" only (the given data is not used).
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    void AddMoreDataToTrigger(DictPtr& data) const;

    uint32_t QuestId() const { return questId; }
    const std::optional<uint64_t>& StartTime() const { return startTime; }
    const std::optional<uint64_t>& CompletionTime() const { return completionTime; }
    // The record's own trigger helper.
    TriggerableMixin& Triggerable() { return triggerable; }

  protected:
    // The class name, which is also the trigger type.
    virtual const char* ClassName() const = 0;
    // Sets the quest record's times from the record; false (and the warning naming logName)
    // for an unknown quest.
    bool StampQuest(Game& game, const char* logName) const;
    // The first farm "quests" entry with the did; null when there is none.
    DictPtr SavedEntry(const DictPtr& gameState) const;

    // "did", "start_time" and "completion_time" of a saved record.
    struct Keys {
        uint32_t questId;
        std::optional<uint64_t> startTime;
        std::optional<uint64_t> completionTime;
    };
    static Keys ReadKeys(const DictPtr& data);

    uint32_t questId;
    std::optional<uint64_t> startTime;
    std::optional<uint64_t> completionTime;
};

class QuestStartAction : public QuestAction {
  public:
    static constexpr const char* TYPE = "qs";
    explicit QuestStartAction(const Quest& quest) : QuestAction(TYPE, quest) {}
    QuestStartAction(uint32_t questId, std::optional<uint64_t> startTime,
                     std::optional<uint64_t> completionTime)
        : QuestAction(TYPE, questId, startTime, completionTime) {}
    static std::shared_ptr<QuestStartAction> FromDict(const DictPtr& data);

  protected:
    const char* ClassName() const override { return "QuestStartAction"; }
};

class QuestProgressAction : public QuestAction {
  public:
    static constexpr const char* TYPE = "qp";
    enum class ConditionType { START = 0, END = 1 };
    using IdList = std::vector<uint32_t>;

    // The ids are copied into a new list.
    QuestProgressAction(const Quest& quest, ConditionType conditionType, const IdList& ids);
    // The list itself is kept.
    QuestProgressAction(uint32_t questId, std::optional<uint64_t> startTime,
                        std::optional<uint64_t> completionTime, ConditionType conditionType,
                        std::shared_ptr<IdList> ids);
    // "condition_type" other than "s" or "e" is an ArgumentException.
    static std::shared_ptr<QuestProgressAction> FromDict(const DictPtr& data);

    // "s" START, "e" END; any other text is the ArgumentException
    // "Unrecognized condition type string:  " + text.
    static ConditionType ConditionTypeFromString(const std::string& text);
    // A type other than START or END is the ArgumentException "Unrecognized condition type:  "
    // + its name.
    static std::string ConditionTypeToString(ConditionType type);

    // The base keys, then "condition_type" and "condition_ids".
    DictPtr ToDict() const override;
    // Replaces the start (START) or end (END) progress of the quest record with the ids.
    void Apply(Game& game, uint64_t utcNow) override;
    // Sets the met ids of that side in the first entry with the did, or appends a new entry.
    void Confirm(const DictPtr& gameState) override;

    ConditionType GetConditionType() const { return conditionType; }
    const IdList& ConditionIds() const { return *conditionIds; }

  protected:
    const char* ClassName() const override { return "QuestProgressAction"; }

  private:
    ConditionType conditionType;
    std::shared_ptr<IdList> conditionIds;
};

class QuestCompleteAction : public QuestAction {
  public:
    static constexpr const char* TYPE = "qc";
    QuestCompleteAction(const Quest& quest, RewardPtr reward, DictPtr buildingLabels);
    QuestCompleteAction(uint32_t questId, std::optional<uint64_t> startTime,
                        std::optional<uint64_t> completionTime, RewardPtr reward,
                        DictPtr buildingLabels);
    static std::shared_ptr<QuestCompleteAction> FromDict(const DictPtr& data);

    // The base keys, then "reward" (null without one) and "building_labels".
    DictPtr ToDict() const override;
    // Tells the community events that the quest completed.
    void Process(Game& game) override;
    // The base replay, then the reward given to the live game (none without a reward).
    void Apply(Game& game, uint64_t utcNow) override;
    // The base confirmation, then the reward written into the saved game (none without one).
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }
    const DictPtr& BuildingLabels() const { return buildingLabels; }

  protected:
    const char* ClassName() const override { return "QuestCompleteAction"; }

  private:
    RewardPtr reward;
    DictPtr buildingLabels;
};

}  // namespace town
