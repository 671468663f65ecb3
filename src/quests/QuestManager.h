// The quest definitions of the quest files and the player's quest progress.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "world/simulation/ITriggerObserver.h"

namespace town {

class DialogPackageManager;
class MicroEvent;
class QuestDefinition;
class QuestTemplate;

// So far the empty quest tables (the quest files of the content manifest are read once quests
// are built), the dialog queue it opens quest dialogs on, and the auto-quest pacing.
class QuestManager : public ITriggerObserver {
  public:
    QuestManager() = default;

    // The first observer of every routed trigger; with no quests nothing advances.
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    void SetDialogManager(DialogPackageManager* manager) { dialogManager = manager; }
    DialogPackageManager* DialogManager() const { return dialogManager; }
    // False for every did while the quest tables are empty.
    bool IsQuestCompleted(uint32_t did) const;
    // The definition with the did; null for an unknown did.
    std::shared_ptr<const QuestDefinition> GetQuestDefinition(uint32_t did) const;
    // A closed-type micro event closed or opened again: its unfinished quests follow it. So
    // far the quest table is empty, so no quest follows.
    void HandleMicroEventClosedStatusChange(Game& game, MicroEvent* microEvent);

    // Random-quest templates by did, in first-insertion order (a replaced one keeps its place).
    using TemplateTable = tsl::ordered_map<uint32_t, std::shared_ptr<const QuestTemplate>>;
    void AddRandomQuestTemplate(std::shared_ptr<const QuestTemplate> questTemplate);
    // A uniformly drawn template; none, with the error "Failed to find any random quest
    // templates", when there are none.
    std::shared_ptr<const QuestTemplate> GetRandomQuestTemplate() const;
    const TemplateTable& RandomQuestTemplateList() const { return randomQuestTemplateList; }

    // Auto-quest pacing, set from the game's variables.
    uint64_t lastAutoQuestCompletionTime = 0;
    int32_t autoQuestCompletionCount = 0;
    uint64_t autoQuestWindowStart = 0;

  private:
    DialogPackageManager* dialogManager = nullptr;
    std::unordered_map<uint32_t, std::shared_ptr<const QuestDefinition>> questDefinitions;
    TemplateTable randomQuestTemplateList;
};

}  // namespace town
