// The resident states of going home and being stored ("go_home", "store_resident"), of the tap
// that opens the resident's window ("requesting_interface") and of the return to normal life
// ("reflecting").
#pragma once

#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// Walks to the command's "home_position", then STORE_RESIDENT to itself. A route that cannot be
// found stores the resident where it stands.
class Simulated::Resident::GoHomeState : public Simulated::StateAction,
                                         public Simulated::FollowingPath {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Hands the resident to the crowd manager, which takes the object out of the world.
class Simulated::Resident::StoreResidentState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// Two steps: posts "RequestEntityInterface" with the window's transition, then takes it back
// out of the mailbox when the play mode has not and completes.
class Simulated::Resident::RequestingInterfaceState : public Simulated::StateAction {
  public:
    // The object's variable telling that its request was posted (run time only: the state
    // object is shared by every resident, so the flag lives on each object).
    static constexpr const char* COMPLETE_FLAG = "requesting_interface.posted";

    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    static bool bComplete(const Simulated& simulated);
};

// Sends the resident back to its task, its wish or its full wander.
class Simulated::Resident::ReflectingState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
