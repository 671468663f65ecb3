// The landmark behaviour: the shared landmark state objects and the loading of a landmark.
#pragma once

#include <cstdint>
#include <memory>

#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/entities/Entity.h"

namespace town {

// A static class: every landmark shares one object of each state. The states only pick the
// display; the table (LandmarkStateSetup) maps the state names onto them.
class Simulated::Landmark {
  public:
    Landmark() = delete;

    class UnpurchasedState;
    class InactiveState;
    class ActiveState;

    static const std::shared_ptr<UnpurchasedState> Unpurchased;
    static const std::shared_ptr<InactiveState> Inactive;
    static const std::shared_ptr<ActiveState> Active;

    // Puts the landmark entity into the world at position, visible and on the terrain, in
    // "unpurchased" (its land not bought), "active" (an activation time) or "inactive".
    static std::shared_ptr<Simulated> Load(const EntityPtr& landmarkEntity, Simulation& simulation,
                                           const platform::Vector2& position, uint64_t utcNow);
};

// On land not bought yet: shown inactive; leaving marks the landmark bought.
class Simulated::Landmark::UnpurchasedState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

class Simulated::Landmark::InactiveState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

class Simulated::Landmark::ActiveState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
