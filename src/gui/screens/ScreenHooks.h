// Start-up wiring of what the GUI toolkit's screens and dialogs ask of the game.
#pragma once

namespace town {

// The reward widget's component type and the dialog analytics with the player's level
// (ServiceRegistry<DialogLogService>). Calling it again changes nothing.
void InstallScreenHooks();

}  // namespace town
