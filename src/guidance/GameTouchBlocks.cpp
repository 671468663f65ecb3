/*
 * Adds or takes back guided play's three blocking entries, looking up the world on each call
 * because a game may have none.
 */
#include "guidance/GameTouchBlocks.h"

#include "gamestate/Game.h"
#include "guidance/RestrictInteraction.h"
#include "world/simulation/Simulation.h"

namespace town {

// The three block-everything sentinels, one count each, so guided play's own entries stay.
void GameTouchBlocks::BlockAllTouches(bool block) {
    Simulation* simulation = game_.simulation.get();
    using R = RestrictInteraction;
    if (block) {
        if (simulation) {
            R::AddWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
            R::AddWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
        }
        R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    } else {
        R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
        // The GUI entry needs no world, so it is taken back before this return; the two below need
        // a simulation to act on.
        if (!simulation) return;
        R::RemoveWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
        R::RemoveWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
    }
}

}  // namespace town
