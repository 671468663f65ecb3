// Installs the services the guidance answers: into a game's bundle, and into the registries of the
// callers that hold no game (the GUI toolkit, content loading).
#pragma once

namespace town {

class Game;

void InstallGuidanceServices(Game& game);
void InstallGuidanceRegistries();

}  // namespace town
