// Installs the services the quest layer answers into a game's bundle, and the readers of its
// record codes.
#pragma once

namespace town {

class Game;

void InstallQuestServices(Game& game);
void InstallQuestRegistries();

}  // namespace town
