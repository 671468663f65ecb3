// Installs the services the world behaviours answer into a game's bundle (the behaviours may
// not see the game itself, only its bundle).
#pragma once

namespace town {

struct GameServices;

void InstallBehaviourServices(GameServices& services);

}  // namespace town
