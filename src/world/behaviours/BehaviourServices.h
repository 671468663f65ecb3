// Installs the services the world behaviours answer into a game's bundle (this layer sees the
// bundle, never the game).
#pragma once

namespace town {

struct GameServices;

void InstallBehaviourServices(GameServices& services);

}  // namespace town
