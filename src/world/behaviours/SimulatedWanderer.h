// The wanderer behaviour: visiting characters that stroll between waypoints, pause, and flee
// and hide (or cheer) when tapped; putting a saved wanderer into the world and its saved entry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedStateActionDefault.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class ResidentEntity;

// A static class: every wanderer shares one object of each state; the per-wanderer data lives
// on its ResidentEntity and in the object's variables. WandererStateSetup maps the state names
// onto them.
class Simulated::Wanderer {
  public:
    Wanderer() = delete;

    // Away until it may come back: then SPAWN to itself.
    class HiddenState : public Simulated::StateAction {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // Appears at a random waypoint (waiting while the town has none), then WANDER; ABORT back
    // to hidden while it stays away.
    class SpawnState : public Simulated::StateAction {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // Standing for a random pause, then WANDER.
    class IdleState : public Simulated::StateAction {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // From waypoint to waypoint until the idle check's wait has passed, then IDLE_PAUSE.
    class WanderingState : public Simulated::StateAction, public Simulated::FollowingPath {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // A tap: CHEER with fleeing disabled, else FLEE, and the tap recorded.
    class ClickedState : public Simulated::StateAction {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // Running to a random waypoint at seven times its speed; at the end (or when no way there
    // is found) hidden for its hide duration, recorded once.
    class FleeingState : public Simulated::StateAction, public Simulated::FollowingPath {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
        // Six times "speed".
        float GetSpeedAddition(Simulated& simulated) override;
    };

    // Plays one animation for AnimationLength seconds, then COMPLETE to itself.
    class TransitionallyAnimating : public Simulated::StateActionDefault {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        // Back to "default" with no thought.
        void Leave(Simulation& simulation, Simulated& simulated) override;

        // In this slot order.
        virtual std::string DisplayStateName() const = 0;
        virtual std::optional<std::string> DisplayThoughtStateName() const = 0;
        // The thought bubble's picture; none shows the thought state alone.
        virtual std::optional<std::string> GetDisplayThoughtMaterial(Simulation& simulation,
                                                                     Simulated& simulated) = 0;
        // Whole seconds.
        virtual int32_t AnimationLength() const = 0;
    };

    // "cheer" for 2 s with no thought.
    class CheeringState : public TransitionallyAnimating {
      public:
        std::string DisplayStateName() const override { return "cheer"; }
        std::optional<std::string> DisplayThoughtStateName() const override { return std::nullopt; }
        std::optional<std::string> GetDisplayThoughtMaterial(Simulation&, Simulated&) override {
            return std::nullopt;
        }
        int32_t AnimationLength() const override { return 2; }
    };

    // The shared state objects, one each for the whole program.
    static const std::shared_ptr<SpawnState> Spawn;
    static const std::shared_ptr<HiddenState> Hidden;
    static const std::shared_ptr<IdleState> Idle;
    static const std::shared_ptr<WanderingState> Wandering;
    static const std::shared_ptr<ClickedState> Clicked;
    static const std::shared_ptr<FleeingState> Fleeing;
    static const std::shared_ptr<CheeringState> Cheering;

    // The entity's wanderer in the world, invisible in "hidden" at a random waypoint (at (0, 0)
    // while the town has none), not managed by the crowd manager, with its hide time and flee
    // lock stored on the entity. utcNow is the caller's reading of the clock.
    static std::shared_ptr<Simulated> Load(const EntityPtr& wandererEntity,
                                           std::optional<uint64_t> hideExpiresAt,
                                           std::optional<bool> disableFlee, Simulation& simulation,
                                           uint64_t utcNow);
    // It keeps out of sight while a tap would make it flee and its definition says so.
    static bool StaysAway(const ResidentEntity& wanderer);
};

}  // namespace town
