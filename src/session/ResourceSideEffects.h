// The side effects of spending and adding amounts: ad placements, analytics, level-ups, triggers.
#pragma once

namespace town {

// Replaces ResourceManager's Spend and Add observers with the game's, in their order.
void RegisterResourceSideEffects();

}  // namespace town
