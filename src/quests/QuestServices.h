// Installs the services the quest layer answers into a game's bundle.
#pragma once

namespace town {

class Game;

void InstallQuestServices(Game& game);

}  // namespace town
