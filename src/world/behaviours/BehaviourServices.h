// Installs the services the world behaviours answer: into a game's bundle (the behaviours may not
// see the game itself, only its bundle), and the start-up registries (the kind table's states).
#pragma once

namespace town {

struct GameServices;

void InstallBehaviourServices(GameServices& services);
void InstallBehaviourRegistries();

}  // namespace town
