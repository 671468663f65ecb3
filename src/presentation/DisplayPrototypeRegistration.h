// Registers the display prototype makers with the entity registry.
#pragma once

namespace town {

// Replaces EntityManager::Prototypes with the presentation's makers.
void RegisterDisplayPrototypes();

}  // namespace town
