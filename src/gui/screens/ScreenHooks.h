// Start-up wiring of what the GUI toolkit's screens and dialogs ask of the game.
#pragma once

namespace town {

// Dialog analytics with the player's level, reward widgets, and the reward rows' amounts,
// resource textures and building portraits. Calling it again changes nothing.
void InstallScreenHooks();

}  // namespace town
