// The task characters a building's window lists, and where picking one of them leads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/Identity.h"
#include "session/Session.h"

namespace town {

class Game;

// Shared by the windows of buildings that residents work at (the vendor and the crafting
// window): both list the residents busy at the building and leave for the one picked.
class TaskCharacterSteps {
  public:
    // The dids of the residents whose running task targets the building, without those whose
    // first task has no time left.
    static std::vector<int32_t> TaskCharactersOf(const Game& game, const Identity& building);
    // The mode a picked character leads to: its busy or idle window while its first task runs,
    // else "Playing" with the camera panning to it once the window is left. Sets the session's
    // task character (and the pan flag); none, and nothing set, when no world object has the
    // did.
    static std::optional<std::string> TaskCharacterMode(Session& session, int32_t did);
    // Requests the mode TaskCharacterMode gives, in a new screen context.
    static void PickTaskCharacter(Session& session, int32_t did);
};

}  // namespace town
