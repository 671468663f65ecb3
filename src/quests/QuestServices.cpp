/*
 * Connects the quest layer to the rest of the program through two separate steps. One fills a
 * given game's service bundle with objects built on that game, so it has to run for each game that
 * needs them. The other takes no game: it installs the notification-condition service and a reader
 * for each quest and micro-event record type, so that persisted records can be turned back into
 * actions.
 */
#include "quests/QuestServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RecordReader.h"
#include "quests/GameMicroEvents.h"
#include "quests/GameQuests.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/MicroEventActions.h"
#include "quests/NotificationConditions.h"
#include "quests/QuestAction.h"

namespace town {

// The bundle owns both objects, and calling this again for the same game replaces and destroys the
// earlier ones.
void InstallQuestServices(Game& game) {
    game.services.microEvents = std::make_unique<GameMicroEvents>(game);
    game.services.quests = std::make_unique<GameQuests>(game);
}

void InstallQuestRegistries() {
    ServiceRegistry<NotificationConditionService>::Install(
        std::make_unique<NotificationConditions>());
    using Action = PersistedActionBuffer::PersistedAction;
    // Each reader is registered under the TYPE of the same class it builds. A new persisted quest
    // action needs its own pair here, and the readers should be in place before stored records are
    // read.
    Action::InstallReader(AutoQuestAllDoneAction::TYPE, ReaderOf<AutoQuestAllDoneAction>());
    Action::InstallReader(AutoQuestCleanupAction::TYPE, ReaderOf<AutoQuestCleanupAction>());
    Action::InstallReader(AutoQuestCraftCollectAction::TYPE,
                          ReaderOf<AutoQuestCraftCollectAction>());
    Action::InstallReader(AutoQuestCreateAction::TYPE, ReaderOf<AutoQuestCreateAction>());
    Action::InstallReader(MicroEventStartAction::TYPE, ReaderOf<MicroEventStartAction>());
    Action::InstallReader(MicroEventCompleteAction::TYPE, ReaderOf<MicroEventCompleteAction>());
    Action::InstallReader(MicroEventOpenAction::TYPE, ReaderOf<MicroEventOpenAction>());
    Action::InstallReader(MicroEventCloseAction::TYPE, ReaderOf<MicroEventCloseAction>());
    Action::InstallReader(QuestProgressAction::TYPE, ReaderOf<QuestProgressAction>());
    Action::InstallReader(QuestStartAction::TYPE, ReaderOf<QuestStartAction>());
    Action::InstallReader(QuestCompleteAction::TYPE, ReaderOf<QuestCompleteAction>());
    Action::InstallReader(RandomQuestCleanupAction::TYPE, ReaderOf<RandomQuestCleanupAction>());
    Action::InstallReader(RandomQuestCreateAction::TYPE, ReaderOf<RandomQuestCreateAction>());
}

}  // namespace town
