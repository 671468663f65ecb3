// Installs the services the session layer answers: into a game's bundle, and into the registries
// of the callers that hold no game (the GUI toolkit).
#pragma once

namespace town {

class Game;

void InstallSessionServices(Game& game);
void InstallSessionRegistries();

}  // namespace town
