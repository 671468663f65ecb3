// The simple states of the world benches: one that rests and one that walks 2 units a step to
// random targets, so a town's step can be timed without the game's own behaviours.
#pragma once

#include <memory>
#include <random>

#include "platform/engine/Vector2.h"
#include "world/simulation/Simulated.h"

namespace town::bench {

class RestingState : public Simulated::StateAction {
  public:
    void Enter(Simulation&, Simulated& simulated) override { simulated.command = nullptr; }
    void Leave(Simulation&, Simulated&) override {}
    bool Simulate(Simulation&, Simulated&, Session&) override { return false; }
};

// Walks 2 units a step towards a target and picks a new one, inside the world's square, on
// arrival.
class WalkingState : public RestingState {
  public:
    explicit WalkingState(float world) : where(20.0f, world - 20.0f) {}

    bool Simulate(Simulation&, Simulated& simulated, Session&) override {
        platform::Vector2 target = Target(simulated);
        const platform::Vector2 to = target - simulated.Position();
        if (to.magnitude() < 2.0f) {
            target = platform::Vector2(where(random), where(random));
            simulated.Variable().SetItem(
                "target", Value::FromObject(std::make_shared<platform::Vector2>(target)));
            return false;
        }
        simulated.SetPosition(simulated.Position() + to.normalized() * 2.0f);
        return false;
    }

  private:
    static platform::Vector2 Target(Simulated& simulated) {
        Value stored;
        if (simulated.Variable().TryGetValue("target", stored))
            return *stored.AsObject<platform::Vector2>();
        return simulated.Position();
    }
    std::mt19937 random{99};
    std::uniform_real_distribution<float> where;
};

}  // namespace town::bench
