/*
 * Each Initialize form records what can be tapped, hooks a listener to it and ends in Start, which
 * registers the spawn and builds the bounce and the sprite. OnUpdate then places the sprite anew
 * each frame from TargetPosition, which subclasses supply, and fails the run once a tracked object
 * is hidden or gone. The listeners hold the run weakly, and the pointer keeps the same handler
 * objects it registered so that Destroy can take them off again.
 */
#include "guidance/SimulationPointer.h"

#include <functional>

#include "foundation/CommonUtils.h"
#include "gamestate/Game.h"
#include "guidance/GuideArrow.h"
#include "guidance/SessionActionTracker.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {
using StatusCode = SessionActionTracker::StatusCode;
// Hops of 12 world units in 0.69 s, then 0.25 s squashed.
constexpr float kGravity = -200.0f;
constexpr float kHeight = 12.0f;
constexpr float kStickTime = 0.25f;
constexpr float kSquash = 0.18f;

// A tap succeeds the run while it goes on; a late one changes nothing.
std::function<void()> Succeed(const std::shared_ptr<SessionActionTracker>& action) {
    // Held weakly because the callback is stored with the tapped object or slot, which must not
    // keep a run alive.
    const std::weak_ptr<SessionActionTracker> held = action;
    return [held] {
        if (auto run = SessionActionTracker::Running(held)) run->MarkSucceeded();
    };
}
}  // namespace

SimulationPointer::~SimulationPointer() = default;

void SimulationPointer::Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                                   platform::Vector3 offsetGiven, float alphaGiven,
                                   platform::Vector2 scaleGiven) {
    Start(game, action, offsetGiven, alphaGiven, scaleGiven);
}

void SimulationPointer::Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                                   platform::Vector3 offsetGiven, float alphaGiven,
                                   platform::Vector2 scaleGiven, Simulated& object) {
    simulated = object.weak_from_this();
    // Tells a pointer that never had an object from one whose object is gone; the weak pointer is
    // empty in both cases, and only the second may fail the run.
    hasSimulated = true;
    // Kept as a member because RemoveClickListener in Destroy has to be given this very handler.
    simHandler = std::make_shared<std::function<void()>>(Succeed(action));
    object.AddClickListener(simHandler);
    Start(game, action, offsetGiven, alphaGiven, scaleGiven);
}

void SimulationPointer::Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                                   platform::Vector3 offsetGiven, float alphaGiven,
                                   platform::Vector2 scaleGiven, const TerrainSlotPtr& target) {
    slot = target;
    // A null slot gets no listener, but the arrow still starts and can show.
    if (slot) {
        slotHandler = std::make_shared<const std::function<void()>>(Succeed(action));
        slot->AddClickListener(slotHandler);
    }
    Start(game, action, offsetGiven, alphaGiven, scaleGiven);
}

void SimulationPointer::Start(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                              platform::Vector3 offsetGiven, float alphaGiven,
                              platform::Vector2 scaleGiven) {
    // A plain pointer that the pointer does not own; OnUpdate accepts null and then passes the
    // sprite no camera.
    world = game.simulation.get();
    VisualSpawn::Initialize(game, action, offsetGiven, 0.0f, alphaGiven, scaleGiven);
    bouncer = JumpPattern(kGravity, kHeight, kStickTime, kSquash, 0.0f, FrameTime(),
                          platform::Vector2(1.0f, 1.0f));
    sprite = std::make_shared<BasicSprite>(GuideArrow::MaterialForDevice(), std::nullopt,
                                           platform::Vector2(0.0f, 0.0f), WIDTH, HEIGHT);
    sprite->PublicInitialize();
    sprite->Billboard(&KXCamera::BillboardDefinition);
    NormalizeRotationAndPushToEdge(0.0f, 0.0f);
}

SessionActionManager::SpawnReturnCode SimulationPointer::OnUpdate(Game& game) {
    platform::Vector2 squash(1.0f, 1.0f);
    const float h = bouncer.ValueAndSquishAtTime(FrameTime(), squash);
    if (sprite) {
        // The scale is set before the position, since the height added below reads the sprite's
        // scale back.
        if (!CommonUtils::IsNonScalingDevice())
            sprite->SetScale(platform::Vector3(squash.x, squash.y, 0.0f));
        // The lift is the hop plus the sprite's scaled height: at a hop of 12 and a scale of 1
        // that is 12 + 29 = 41 units above the target. A squashed sprite is lifted less, so the
        // arrow sinks with its squash.
        sprite->SetPosition(
            TargetPosition() +
            platform::Vector3(0.0f, 0.0f, h + sprite->Height() * sprite->Scale().y));
        sprite->OnUpdate(world ? world->TheCamera() : nullptr, nullptr);
    }
    if (hasSimulated) {
        std::shared_ptr<Simulated> object = simulated.lock();
        const std::shared_ptr<SessionActionTracker>& run = ParentAction();
        // The finished check keeps a run that a tap has already succeeded from being turned into a
        // failure when its object then disappears.
        if ((!object || !object->Visible()) && run &&
            !SessionActionTracker::IsFinished(run->Status()))
            run->MarkFailed();
    }
    return VisualSpawn::OnUpdate(game);
}

void SimulationPointer::Destroy() {
    // The object may have left the world already, in which case there is no listener to remove.
    // Handlers and sprite are reset afterwards, so a second call finds nothing left to do.
    if (std::shared_ptr<Simulated> object = simulated.lock(); object && simHandler)
        object->RemoveClickListener(simHandler);
    if (slot && slotHandler) slot->RemoveClickListener(slotHandler);
    simHandler.reset();
    slotHandler.reset();
    if (sprite) sprite->Destroy();
    sprite.reset();
}

}  // namespace town
