#include "quests/QuestServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "quests/GameMicroEvents.h"

namespace town {

void InstallQuestServices(Game& game) {
    game.services.microEvents = std::make_unique<GameMicroEvents>(game);
}

}  // namespace town
