// The six records of generated quests: "rq" and "aq" create a random or auto quest, "ru" and
// "au" clean one up, "aqad" confirms an auto quest's hand-in and "aqcc" hands goods in.
#pragma once

#include <cstdint>
#include <memory>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

class Quest;
class QuestDefinition;

// A created generated quest: its definition travels under "questdef". Process and Apply build
// the new record's condition states; Confirm stores the definition and the quest.
class GeneratedQuestCreateAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* QUEST_DEF = "questdef";
    using DefinitionPtr = std::shared_ptr<const QuestDefinition>;

    DictPtr ToDict() const override;
    bool IsUserInitiated() const override { return false; }
    void Process(Game& game) override;
    // Registers the quest again; with that kind switched off only logs, building nothing.
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends to farm "generated_quest_definition" and "quests" and sets the last id.
    void Confirm(const DictPtr& gameState) override;

    const DefinitionPtr& Definition() const { return questDef; }
    // The quest record the manager made; null before Process or Apply, or when refused.
    Quest* CreatedQuest() const { return quest; }

  protected:
    GeneratedQuestCreateAction(const char* type, DefinitionPtr definition);
    static DefinitionPtr DefinitionOf(const DictPtr& data);
    // The auto quest's extra steps; none for random quests.
    virtual bool OneEndStatePerChunk() const = 0;
    virtual void RaiseLastId() const = 0;
    virtual void Remember(Game& /*game*/) const {}
    virtual void ConfirmLastId(const DictPtr& gameState) const = 0;

  private:
    bool BuildStates(Game& game);

    DefinitionPtr questDef;
    Quest* quest = nullptr;
};

class RandomQuestCreateAction : public GeneratedQuestCreateAction {
  public:
    static constexpr const char* TYPE = "rq";
    explicit RandomQuestCreateAction(DefinitionPtr definition)
        : GeneratedQuestCreateAction(TYPE, std::move(definition)) {}
    static std::shared_ptr<RandomQuestCreateAction> FromDict(const DictPtr& data) {
        return std::make_shared<RandomQuestCreateAction>(DefinitionOf(data));
    }

  protected:
    bool OneEndStatePerChunk() const override { return false; }
    void RaiseLastId() const override;
    void ConfirmLastId(const DictPtr& gameState) const override;
};

class AutoQuestCreateAction : public GeneratedQuestCreateAction {
  public:
    static constexpr const char* TYPE = "aq";
    explicit AutoQuestCreateAction(DefinitionPtr definition)
        : GeneratedQuestCreateAction(TYPE, std::move(definition)) {}
    static std::shared_ptr<AutoQuestCreateAction> FromDict(const DictPtr& data) {
        return std::make_shared<AutoQuestCreateAction>(DefinitionOf(data));
    }

  protected:
    bool OneEndStatePerChunk() const override { return true; }
    void RaiseLastId() const override;
    // Notes the kind and character in the auto-quest database's memory.
    void Remember(Game& game) const override;
    // Also writes the memory into the game state.
    void ConfirmLastId(const DictPtr& gameState) const override;
};

// A generated quest cleaned up: Process deactivates the newest quest of its kind (every caller
// cleans up that one); Confirm removes the quest's saved record and definition.
class GeneratedQuestCleanupAction : public PersistedTriggerableAction {
  public:
    DictPtr ToDict() const override;
    bool IsUserInitiated() const override { return false; }
    void Process(Game& game) override;
    // The first "quests" entry and the last "generated_quest_definition" entry with the did.
    void Confirm(const DictPtr& gameState) override;
    uint32_t QuestId() const { return questId; }

  protected:
    GeneratedQuestCleanupAction(const char* type, uint32_t questId);
    static uint32_t QuestIdOf(const DictPtr& data);
    virtual uint32_t NewestOfKind() const = 0;

  private:
    uint32_t questId;
};

class RandomQuestCleanupAction : public GeneratedQuestCleanupAction {
  public:
    static constexpr const char* TYPE = "ru";
    explicit RandomQuestCleanupAction(uint32_t questId)
        : GeneratedQuestCleanupAction(TYPE, questId) {}
    explicit RandomQuestCleanupAction(const Quest& quest);
    static std::shared_ptr<RandomQuestCleanupAction> FromDict(const DictPtr& data) {
        return std::make_shared<RandomQuestCleanupAction>(QuestIdOf(data));
    }

  protected:
    uint32_t NewestOfKind() const override;
};

class AutoQuestCleanupAction : public GeneratedQuestCleanupAction {
  public:
    static constexpr const char* TYPE = "au";
    explicit AutoQuestCleanupAction(uint32_t questId)
        : GeneratedQuestCleanupAction(TYPE, questId) {}
    explicit AutoQuestCleanupAction(const Quest& quest);
    static std::shared_ptr<AutoQuestCleanupAction> FromDict(const DictPtr& data) {
        return std::make_shared<AutoQuestCleanupAction>(QuestIdOf(data));
    }

  protected:
    uint32_t NewestOfKind() const override;
};

// The player confirmed an auto quest's hand-in; the "auto_quest_all_done" condition listens.
class AutoQuestAllDoneAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "aqad";
    explicit AutoQuestAllDoneAction(uint32_t questId);
    static std::shared_ptr<AutoQuestAllDoneAction> FromDict(const DictPtr& data);

    DictPtr ToDict() const override;
    bool IsUserInitiated() const override { return false; }
    // "AutoQuestAllDoneAction" with "quest_id".
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    uint32_t QuestId() const { return questId; }

  private:
    uint32_t questId;
};

// Goods handed in for an auto quest: the player's amount of the item drops by count. The field
// keeps its name recipeId although it holds the item's resource id.
class AutoQuestCraftCollectAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "aqcc";
    AutoQuestCraftCollectAction(int32_t recipeId, int32_t count);
    // "recipe_id" and "count" are required.
    static std::shared_ptr<AutoQuestCraftCollectAction> FromDict(const DictPtr& data);

    DictPtr ToDict() const override;
    bool IsUserInitiated() const override { return true; }
    void Process(Game& game) override;
    void Apply(Game& game, uint64_t utcNow) override;
    void Confirm(const DictPtr& gameState) override;
    // The world object's keys, the reward's trigger data and "recipe_id".
    void AddMoreDataToTrigger(DictPtr& data) override;
    std::string TriggerTypeName() const override { return "AutoQuestCraftCollectAction"; }

    int32_t RecipeId() const { return recipeId; }
    int32_t Count() const { return count; }
    const RewardPtr& GetReward() const { return reward; }

  private:
    int32_t recipeId;
    int32_t count;
    RewardPtr reward;
};

}  // namespace town
