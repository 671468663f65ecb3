// Installs the services the screens layer answers: into a game's bundle, and into the
// registries of the callers that hold no game (the GUI toolkit).
#pragma once

namespace town {

class Game;

void InstallScreenServices(Game& game);
void InstallScreenRegistries();

}  // namespace town
