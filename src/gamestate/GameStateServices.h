// Installs the services gamestate answers into a game's bundle.
#pragma once

namespace town {

class Game;

void InstallGameStateServices(Game& game);

}  // namespace town
