// The steps the wish, feeding and match-bonus records share: finding the resident, putting it
// into a state by name and finding its saved entry.
#pragma once

#include <string_view>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class Game;
class Simulated;
class Simulation;

class ResidentRecords {
  public:
    // The resident in the game's world; null without a world or when it is not there.
    static Simulated* Find(Game& game, const Identity& target);
    // Drops the resident's pending commands and enters the named resident state at once.
    static void Enter(Simulated& resident, Simulation& simulation, std::string_view state);
    // The farm "units" entry labelled with the identity; null when there is none.
    static DictPtr SavedUnit(const DictPtr& gameState, const Identity& target);
};

}  // namespace town
