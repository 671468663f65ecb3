// Installs the services the play modes answer into a game's bundle.
#pragma once

namespace town {

class Game;

void InstallModeServices(Game& game);

}  // namespace town
