#include "world/behaviours/KindLoad.h"

#include "world/simulation/Simulation.h"

namespace town {

std::shared_ptr<Simulated> KindLoad::Place(const EntityPtr& entity, Simulation& simulation,
                                           const StateActionTable& actions,
                                           const std::string& state,
                                           const platform::Vector2& position) {
    std::shared_ptr<Simulated> placed =
        simulation.CreateSimulated(entity, actions.at(state).get(), position);
    placed->Warp(position, simulation);
    placed->SetVisible(true);
    placed->SetFootprint(&simulation, true);
    return placed;
}

}  // namespace town
