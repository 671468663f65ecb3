// The base of the guidance pointers in the town: a camera-facing arrow sprite bouncing above a
// world point, a world object or an expansion slot, succeeding its step when that is tapped.
#pragma once

#include <memory>

#include "foundation/JumpPattern.h"
#include "guidance/VisualSpawn.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"

namespace town {

class BasicSprite;
class Simulation;

class SimulationPointer : public VisualSpawn {
  public:
    // The sprite's size in world units.
    static constexpr float WIDTH = 17.0f;
    static constexpr float HEIGHT = 29.0f;

    ~SimulationPointer() override;

    using VisualSpawn::Initialize;
    // The world-point form: registers (a requested run starts) with rotation 0, then the
    // bounce and the sprite.
    void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                    platform::Vector3 offset, float alpha, platform::Vector2 scale);
    // The object form: a tap on the object succeeds the run.
    void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                    platform::Vector3 offset, float alpha, platform::Vector2 scale,
                    Simulated& object);
    // The slot form: a tap on the slot succeeds the run.
    void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                    platform::Vector3 offset, float alpha, platform::Vector2 scale,
                    const TerrainSlotPtr& target);

    // Where the arrow stands, in world units, before its hop.
    virtual platform::Vector3 TargetPosition() const = 0;

    // The hop above the target; an object that is hidden (or gone) fails a started run; then
    // the base step.
    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;
    // The tap callbacks and the sprite.
    void Destroy() override;

    const std::shared_ptr<BasicSprite>& Sprite() const { return sprite; }
    const JumpPattern& Bouncer() const { return bouncer; }

  protected:
    SimulationPointer() = default;

    Simulated::ClickListener simHandler;
    TerrainSlot::ClickListener slotHandler;
    TerrainSlotPtr slot;
    // Held weakly: the object may leave the world while the arrow shows.
    std::weak_ptr<Simulated> simulated;
    bool hasSimulated = false;
    std::shared_ptr<BasicSprite> sprite;
    JumpPattern bouncer{0.0f, 0.0f};

  private:
    void Start(Game& game, const std::shared_ptr<SessionActionTracker>& action,
               platform::Vector3 offset, float alpha, platform::Vector2 scale);

    Simulation* world = nullptr;
};

}  // namespace town
