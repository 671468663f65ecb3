/*
 * Moves one dropped reward through its fall, its resting hop and its collection. OnUpdate chooses
 * the phase: Falling counts landings until MAX_LANDINGS, then StartCleanupTimer sets the flag that
 * sends later updates to the virtual UpdateCleanup. That method hops the drop until cleanupTime
 * has passed and autoCollectLock is off, then animates until it returns true, which triggers the
 * release of the sprite and the completion hooks. Pickup cuts the wait short by changing those
 * same fields. The logical position excludes fixedOffset, which is added whenever the sprite is
 * placed.
 */
#include "economy/rewards/ItemDrop.h"

#include <cmath>

#include "economy/rewards/DropDisplayService.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RunningGameService.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "services/sync/KXSettings.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// The hop of a resting drop: a tap-only drop jumps higher so that it is noticed.
JumpPattern MakeBouncer(bool tapToCollect, float now) {
    platform::Random& random = platform::Random::Shared();
    const float gravity =
        tapToCollect ? random.Range(-200.0f, -150.0f) : random.Range(-150.0f, -125.0f);
    const float height = tapToCollect ? random.Range(15.0f, 20.0f) : random.Range(2.0f, 7.0f);
    const float squash = random.Range(0.2f, 0.3f);
    // The start time is on the engine clock, the same clock that BounceReward is later given.
    return JumpPattern(gravity, height, 0.25f, squash, 0.0f, now, platform::Vector2(1.0f, 1.0f));
}

// The session's game; null before one is loaded.
Game* GameOf(Session& session) {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    return games ? games->GameOf(session) : nullptr;
}

// The session's game's world; null without one.
Simulation* WorldOf(Session& session) {
    Game* game = GameOf(session);
    return game ? game->simulation.get() : nullptr;
}

// Null when no display service is installed, so each use tests it first.
DropDisplayService* Display() { return ServiceRegistry<DropDisplayService>::Installed(); }

// Unit vector in the screen plane from a screen point to the destination, times the step.
platform::Vector3 StepTowards(platform::Vector3 from, platform::Vector2 to) {
    // The step is a length in screen pixels per call, not per second. From (100, 100) to (400,
    // 500) the difference (300, 400) has length 500, so the step is (9, 12). Its z is 0, which
    // leaves the depth of the screen point alone.
    return platform::Vector3(to.x - from.x, to.y - from.y, 0.0f).normalized() *
           ItemDrop::CLEANUP_SPEED;
}

}  // namespace

// The definition must already hold a display controller, because the body reads the sprite's
// rotation through Sprite(), which dereferences it. The bouncer made in the initialiser list is a
// placeholder until the lock is known.
ItemDrop::ItemDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
                   platform::Vector3 direction, ItemDropDefinition definition,
                   uint64_t creationTime, Callback onCleanupComplete)
    : definition(std::move(definition)),
      creationTime(creationTime),
      position(position),
      onCleanupComplete(std::move(onCleanupComplete)),
      fixedOffset(fixedOffset),
      rewardBouncer(0.0f, 0.0f) {
    platform::Random& random = platform::Random::Shared();
    initialSpeed = random.Range(50.0f, 70.0f);
    landingDampeningFactor = random.Range(0.4f, 0.65f);
    rotationSpeedForDrop = random.Range(300.0f, 600.0f);
    rotationSpeedForCollect = random.Next(5, 20);
    rotatingOnDrop = true;
    velocity = direction * initialSpeed;
    // The upward kick makes the drop rise first. With a flat direction and DROP_GRAVITY of 800 it
    // peaks after about 0.19 seconds, roughly 14 units above its start.
    velocity.z += 150.0f;
    isFlying = false;
    dropID = Identity();
    startingAngle = RotationAngle();
    dropToTheRight = direction.x < direction.y;
    // Read through this-> because the parameter of the same name has been moved from. It must be
    // set before MakeBouncer, which picks the hop by it.
    autoCollectLock = this->definition.ForceTapToCollect();
    rewardBouncer = MakeBouncer(autoCollectLock, EngineTime());
    if (DropDisplayService* display = Display(); KXSettings::DebugDisplayControllers() && display)
        debugDisplayController =
            display->MakeDebugSprite(Sprite(), "RewardDropDebug_" + dropID.Describe());
}

ItemDrop::~ItemDrop() {
    // OnUpdate clears this pointer after destroying the outline, so a finished drop does not
    // destroy it a second time here.
    if (debugDisplayController) debugDisplayController->Destroy();
}

float ItemDrop::EngineTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->time()) : 0.0f;
}

void ItemDrop::PlaySound(Session& session, const std::string& name) {
    Game* game = GameOf(session);
    if (game && game->services.sounds) game->services.sounds->Play(nullptr, name);
}

float ItemDrop::RotationAngle() const {
    const platform::Transform* node = Sprite().Transform();
    return node ? platform::Quaternion::Angle(platform::Quaternion::identity, node->rotation())
                : 0.0f;
}

// Adds a turn about the sprite's forward axis to the rotation it already has; a sprite without a
// transform is left alone.
void ItemDrop::Spin(float degrees) {
    platform::Transform* node = Sprite().Transform();
    if (!node) return;
    node->SetRotation(platform::Quaternion::AngleAxis(degrees, Sprite().Forward()) *
                      node->rotation());
}

bool ItemDrop::OnUpdate(Session& session, platform::Camera* camera, bool updateCollectionTimer) {
    // Tested before the landings, so a drop picked up in mid-air stops falling and goes straight
    // to collection.
    if (cleanupTimerStarted) {
        const bool done = UpdateCleanup(session, camera, updateCollectionTimer);
        if (done) {
            // The sprite is hidden before it is handed back, and the completion hook and then the
            // pickup trigger run after that. The result is inverted at the end: done means the
            // drop leaves the manager.
            Sprite().SetVisible(false);
            if (Simulation* world = WorldOf(session))
                RewardManager::ReleaseDisplayController(*world, definition.DisplayController());
            if (debugDisplayController) {
                debugDisplayController->Destroy();
                debugDisplayController.reset();
            }
            OnCollectionAnimationComplete(session);
            Game* game = GameOf(session);
            if (game && game->dropManager) game->dropManager->ExecutePickupTrigger(*game, dropID);
        }
        return !done;
    }
    // Reached with enough landings only once, since StartCleanupTimer sets the flag tested above.
    if (numLandings >= MAX_LANDINGS) {
        if (DropDisplayService* display = Display()) display->ResetRotation(Sprite());
        StartCleanupTimer(camera);
        if (debugDisplayController) debugDisplayController->SetPosition(Sprite().Position());
        return true;
    }
    const platform::Engine* engine = platform::Engine::Current();
    return Falling(session, engine ? static_cast<float>(engine->deltaTime()) : 0.0f);
}

bool ItemDrop::Falling(Session& session, float dt) {
    const float angle = RotationAngle();
    if (rotatingOnDrop) {
        Spin(dropToTheRight ? rotationSpeedForDrop * dt : -rotationSpeedForDrop * dt);
    }
    if (startingAngle - angle < ROTATION_TOLERANCE && numLandings > 1 && rotatingOnDrop) {
        if (DropDisplayService* display = Display()) display->ResetRotation(Sprite());
        rotatingOnDrop = false;
    }
    // Speed changes before position, so the new speed already counts in this step.
    velocity.z -= DROP_GRAVITY * dt;
    platform::Vector3 p = position + velocity * dt;
    // The ground is z = 0. A drop that passes it is put back on it, and the landing is counted.
    if (p.z <= 0.0f) {
        p.z = 0.0f;
        ++numLandings;
        rotationSpeedForDrop -= rotationSpeedForDrop * 0.1f * dt;
        // Turns the fall into a weaker rebound: landing at -200 with a factor of 0.5 leaves +100.
        // The factor lies between 0.4 and 0.65, so each rebound is slower than its impact.
        velocity.z = -(velocity.z * landingDampeningFactor);
        const int32_t did = definition.Did();
        PlaySound(session, did == 5                 ? "happiness_star_bounce"
                           : (did >= 1 && did <= 3) ? "ItemDropBounce"
                                                    : "special_item_bounce");
    }
    position = p;
    Sprite().SetPosition(p + fixedOffset);
    return true;
}

void ItemDrop::StartCleanupTimer(platform::Camera* camera) {
    // A repeated call must not push the deadline back; this also keeps the earlier deadline that
    // Pickup sets.
    if (cleanupTimerStarted) return;
    cleanupTimerStarted = true;
    if (camera) {
        velocity = StepTowards(camera->WorldToScreenPoint(position),
                               definition.CleanupScreenDestination());
    }
    // An absolute engine time: a drop that comes to rest at 10 seconds may be collected from 14
    // on.
    cleanupTime = EngineTime() + CLEANUP_DELAY;
}

bool ItemDrop::UpdateCleanup(Session& session, platform::Camera* camera,
                             bool updateCollectionTimer) {
    // Holds the drop still, without a hop or flight, but the engine clock runs on, so the deadline
    // can pass in the meantime.
    if (!updateCollectionTimer) return false;
    // With the lock on, the drop keeps hopping past its deadline until Pickup clears the lock.
    if (EngineTime() < cleanupTime || autoCollectLock) {
        BounceReward(camera, EngineTime(), rewardBouncer);
        return false;
    }
    // Without a camera there is no screen path to fly, so the collection ends at once.
    if (!camera) return true;
    const platform::Vector2 destination = definition.CleanupScreenDestination();
    // The screen point and direction are worked out anew at each update, so the flight still heads
    // for its destination after the camera has moved.
    platform::Vector3 s = camera->WorldToScreenPoint(position);
    velocity = StepTowards(s, destination);
    s += velocity;
    position = camera->ScreenToWorldPoint(s);
    Sprite().SetPosition(position + fixedOffset);
    isFlying = true;
    // This turn is in degrees per update, while the spin during the fall is scaled by the frame
    // time.
    Spin(velocity.x < velocity.y ? -static_cast<float>(rotationSpeedForCollect)
                                 : static_cast<float>(rotationSpeedForCollect));
    // The flight passes here at every update; the flag lets the amount animation start only once.
    if (!playedRewardAmountTextAnim) {
        playedRewardAmountTextAnim = true;
        PlayRewardAmountTextAnim(session);
    }
    // The tolerance of 30 is wider than a step of 15, so the drop cannot jump over its target. For
    // a destination of (100, 100) the point (125, 80) counts as arrived, with differences of 25
    // and 20.
    const bool arrived = std::fabs(s.x - destination.x) <= CLEANUP_TOLERANCE &&
                         std::fabs(s.y - destination.y) <= CLEANUP_TOLERANCE;
    // Leaving the screen also ends the flight, so a destination outside it cannot keep the drop
    // alive.
    const bool offScreen = s.x < 0.0f || s.y < 0.0f ||
                           s.x > static_cast<float>(camera->pixelWidth()) ||
                           s.y > static_cast<float>(camera->pixelHeight());
    return arrived || offScreen;
}

void ItemDrop::BounceReward(platform::Camera* camera, float seconds, JumpPattern& bouncer) {
    platform::Vector2 squash(1.0f, 1.0f);
    const float h = bouncer.ValueAndSquishAtTime(seconds, squash);
    IDisplayController& sprite = Sprite();
    if (!CommonUtils::IsNonScalingDevice()) sprite.SetScale({squash.x, squash.y, 0.0f});
    // The sprite stays at its base height until the first squash is seen; from then on the flag
    // stays set and the hop height applies.
    if (squash.y < 1.0f || squash.x < 1.0f) didStartJumping = true;
    // Squashing also shifts the sprite along its up axis. With h = 0, squash.y = 0.8 and a height
    // of 10, the lift is -2.
    const float lift = didStartJumping ? h + (squash.y - 1.0f) * sprite.Height() : 0.0f;
    sprite.SetPosition(position + fixedOffset + sprite.Up() * lift);
    isFlying = false;
    sprite.OnUpdate(camera, nullptr);
}

void ItemDrop::StartPopTimer() {
    // Only the first call sets popTime, so the delay is not restarted.
    if (popTimerStarted) return;
    popTimerStarted = true;
    popTime = EngineTime() + POP_DELAY;
}

// Bursts the drop where it stands instead of flying it, with the same wait and the same return
// value as UpdateCleanup. It has to be called until it returns true, because touches are blocked
// at the pop and freed only in the final call.
bool ItemDrop::ExplodeInPlace(Session& session, platform::Camera* camera,
                              bool updateCollectionTimer, const std::string& particleFX,
                              const std::string& soundName) {
    if (!updateCollectionTimer) return false;
    if (EngineTime() < cleanupTime || autoCollectLock) {
        BounceReward(camera, EngineTime(), rewardBouncer);
        return false;
    }
    IDisplayController& sprite = Sprite();
    if (!CommonUtils::IsNonScalingDevice()) {
        platform::Vector3 scale = sprite.Scale();
        scale.x += POP_SCALE_RATE;
        scale.y += POP_SCALE_RATE;
        sprite.SetScale(scale);
    }
    // The fade goes by calls, not by time: from full alpha it takes about ten updates at 0.1 each.
    sprite.SetAlpha(sprite.Alpha() - POP_ALPHA_RATE);
    // The timer flag makes this block run once, so the sound, the particles and the touch block
    // are not repeated while the delay runs.
    if (sprite.Alpha() <= 0.0f && !popTimerStarted) {
        sprite.SetAlpha(0.0f);
        StartPopTimer();
        PlaySound(session, soundName);
        if (DropDisplayService* display = Display())
            display->RequestParticles(WorldOf(session), particleFX, *this);
        BlockAllTouches(session, true);
        return false;
    }
    // Keeps the drop alive for POP_DELAY after the pop, then frees the touches and reports the
    // end.
    if (!popTimerStarted || EngineTime() < popTime) return false;
    BlockAllTouches(session, false);
    return true;
}

bool ItemDrop::HandleTap(Session& session, const platform::Ray& ray) {
    if (!cleanupTimerStarted) return false;
    if (!Sprite().Intersects(ray)) return false;
    // Calls Pickup directly, not AutoPickup, so a tap also collects a drop whose lock is on.
    Pickup();
    PlayTapAnimation(session);
    return true;
}

void ItemDrop::Pickup() {
    IDisplayController& sprite = Sprite();
    if (!CommonUtils::IsNonScalingDevice()) {
        platform::Vector3 scale = sprite.Scale();
        // Undoes a squash left by the hop and keeps the depth scale.
        sprite.SetScale({1.0f, 1.0f, scale.z});
    }
    cleanupTimerStarted = true;
    // A deadline one second in the past makes the wait test fail at the next update, so collection
    // starts then. Clearing the lock is needed as well, since either condition alone keeps the
    // drop hopping.
    cleanupTime = EngineTime() - 1.0f;
    hasParticleClient = true;
    autoCollectLock = false;
}

void ItemDrop::BlockAllTouches(Session& session, bool block) {
    // Does nothing without a game or its touch block service.
    Game* game = GameOf(session);
    if (game && game->services.touchBlocks) game->services.touchBlocks->BlockAllTouches(block);
}

void ItemDrop::PlaySoftCurrencyDropTapParticles(Session& session) {
    if (DropDisplayService* display = Display())
        display->RequestParticles(WorldOf(session), "Prefabs/FX/Fx_Coin_Shower", *this);
}

void ItemDrop::CleanUpRewardDropTapParticles(Session& session) {
    // The withdrawal that goes with the particles requested for this same drop.
    if (DropDisplayService* display = Display()) display->RemoveParticles(WorldOf(session), *this);
}

void ItemDrop::ShowAmountLabel(Session& session, int32_t amount) {
    Game* game = GameOf(session);
    AmountLabelService* labels = game ? game->services.amountLabels.get() : nullptr;
    if (!labels) return;
    platform::Camera* camera = game->simulation ? game->simulation->TheCamera() : nullptr;
    if (!camera) return;
    const platform::Vector3 s = camera->WorldToScreenPoint(position);
    const float w = static_cast<float>(camera->pixelWidth());
    // The height is needed to flip y, as screen points count from the bottom. On a 1000 by 800
    // screen the point (500, 300) gives a label at (507.5, 494).
    const float h = static_cast<float>(camera->pixelHeight());
    // Top-left origin, nudged right and up.
    labels->ShowAmount(amount, platform::Vector2(s.x + 0.0075f * w, (h - s.y) - 0.0075f * h));
}

}  // namespace town
