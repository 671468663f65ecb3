/*
 * Gives buildings in a visited town two passive states: one leaves the building exactly as it
 * finds it, the other strips it of its command and interactions once on entry. Neither sends
 * commands nor does work in its steps.
 */
#include "world/behaviours/BuildingVisitStates.h"

#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"

namespace town {

using Building = Simulated::Building;

void Building::PrimeErectingStateFriend::Enter(Simulation&, Simulated&) {}

bool Building::PrimeErectingStateFriend::Simulate(Simulation&, Simulated&, Session&) {
    return false;
}

void Building::PrimeErectingStateFriend::Rush(Session&, Simulated&) {}

void Building::PrimeErectingStateFriend::LogRush(Session&, Simulated&, const CostPtr&, bool) {}

void Building::FriendsParkInactiveState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(false);
    simulated.InteractionState().SetInteractions(false, false, false, false, nullptr, nullptr);
    // Or-ed in, so the other flags stay set.
    simulated.simFlags |= Simulated::FORCE_ANIMATE_ACTION;
    // Only a building that already has a thought display needs its thought hidden; the empty state
    // name does that.
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
}

void Building::FriendsParkInactiveState::Leave(Simulation&, Simulated&) {}

bool Building::FriendsParkInactiveState::Simulate(Simulation&, Simulated&, Session&) {
    return false;
}

}  // namespace town
