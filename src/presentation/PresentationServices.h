// Installs the services the presentation layer answers: into a game's bundle, and into the
// registries of the callers that hold no game.
#pragma once

namespace town {

class Game;

void InstallPresentationServices(Game& game);
void InstallPresentationRegistries();

}  // namespace town
