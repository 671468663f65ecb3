// Installs the services the economy answers into a game's bundle.
#pragma once

namespace town {

class Game;

void InstallEconomyServices(Game& game);

}  // namespace town
