// Fills the entity registry's kind table with the state-table makers of the world behaviours.
#pragma once

namespace town {

// Replaces EntityManager::KindTable with one row per kind, in the kinds' order.
void RegisterKindStates();

}  // namespace town
