// Puts a saved or newly placed world object of a kind into the world in its starting state.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "world/behaviours/KindStates.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class Simulated;
class Simulation;

class KindLoad {
  public:
    // Creates the object for the entity in the table's named state (which enters it), warps it
    // to the position, shows it and makes its footprint an obstacle. A name the table lacks is
    // an std::out_of_range.
    static std::shared_ptr<Simulated> Place(const EntityPtr& entity, Simulation& simulation,
                                            const StateActionTable& actions,
                                            const std::string& state,
                                            const platform::Vector2& position);
};

}  // namespace town
