// The quest manager's generated quests: the next id, the create record, activation and start.
#include "gamestate/Game.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/QuestAction.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"

namespace town {

namespace {

// Zero means that no id was handed out yet. The end is inclusive and wraps round: in a range 100
// to 102, 0 gives 100, 100 gives 101 and 102 gives 100.
uint32_t NextId(uint32_t last, uint32_t first, uint32_t end) {
    if (last == 0) return first;
    const uint32_t next = last + 1;
    return next > end ? first : next;
}

template <class CreateAction>
void RecordAndStart(QuestManager& manager, Game& game,
                    const std::shared_ptr<QuestDefinition>& definition) {
    auto create = std::make_shared<CreateAction>(definition);
    game.ModifyGameState(create);
    // The created quest is read from the action, so the action must have gone through the game
    // first. Without a quest, neither activation nor a start record follows.
    Quest* quest = create->CreatedQuest();
    if (!quest) return;
    manager.ActivateQuest(*quest, game);
    game.ModifyGameState(std::make_shared<QuestStartAction>(*quest));
}

}  // namespace

// The id advances before the definition is built and stays advanced if none comes back. OnUpdate
// then finds that id not active and tries again on a later frame with the next one.
void QuestManager::CreateAndTriggerRandomQuest(Game& game) {
    QuestDefinition::LastRandomQuestId =
        NextId(QuestDefinition::LastRandomQuestId, QuestDefinition::RANDOM_QUEST_ID_START,
               QuestDefinition::RANDOM_QUEST_ID_END);
    const auto definition = QuestDefinition::CreateRandom(*this, game);
    if (!definition) return;
    RecordAndStart<RandomQuestCreateAction>(*this, game, definition);
}

void QuestManager::CreateAndTriggerAutoQuest(Game& pGame) {
    QuestDefinition::LastAutoQuestId =
        NextId(QuestDefinition::LastAutoQuestId, QuestDefinition::AUTO_QUEST_ID_START,
               QuestDefinition::AUTO_QUEST_ID_END);
    const auto definition = QuestDefinition::CreateAuto(pGame);
    if (!definition) return;
    RecordAndStart<AutoQuestCreateAction>(*this, pGame, definition);
}

}  // namespace town
