// Installs the services the economy answers: into a game's bundle, and into the registries of
// the callers that hold no game (the records as they confirm, the readers of its record codes).
#pragma once

namespace town {

class Game;

void InstallEconomyServices(Game& game);
void InstallEconomyRegistries();

}  // namespace town
