#include "quests/QuestServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "quests/GameMicroEvents.h"
#include "quests/GameQuests.h"

namespace town {

void InstallQuestServices(Game& game) {
    game.services.microEvents = std::make_unique<GameMicroEvents>(game);
    game.services.quests = std::make_unique<GameQuests>(game);
}

}  // namespace town
