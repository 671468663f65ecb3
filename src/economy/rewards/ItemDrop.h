// One collectable piece of a reward in the world: it falls, bounces, rests and is collected.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/rewards/ItemDropDefinition.h"
#include "foundation/JumpPattern.h"
#include "gamestate/Identity.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class Camera;
}

class Game;
class Session;

// Runs on engine time. Phases: falling (up to MAX_LANDINGS), resting (hopping), collecting
// (flight or burst), finished; the fields tested in OnUpdate tell which.
class ItemDrop {
  public:
    using Callback = std::function<void()>;

    static constexpr float CLEANUP_DELAY = 4.0f;
    static constexpr float CLEANUP_SPEED = 15.0f;
    static constexpr float DROP_GRAVITY = 800.0f;
    static constexpr float CLEANUP_TOLERANCE = 30.0f;
    static constexpr float ROTATION_TOLERANCE = 5.0f;
    static constexpr int32_t MAX_LANDINGS = 4;
    static constexpr float POP_DELAY = 1.0f;
    static constexpr float POP_ALPHA_RATE = 0.1f;
    static constexpr float POP_SCALE_RATE = 0.1f;

    ItemDrop(platform::Vector3 position, platform::Vector3 fixedOffset, platform::Vector3 direction,
             ItemDropDefinition definition, uint64_t creationTime, Callback onCleanupComplete);
    virtual ~ItemDrop();
    ItemDrop(const ItemDrop&) = delete;
    ItemDrop& operator=(const ItemDrop&) = delete;

    virtual int32_t Value() const { return 1; }
    virtual platform::Vector3 Position() const { return position; }
    virtual void SetPosition(platform::Vector3 p) { position = p; }

    // False when the drop has finished and leaves the manager.
    bool OnUpdate(Session& session, platform::Camera* camera, bool updateCollectionTimer);
    // True when this drop took the tap (only a resting drop under the ray does).
    bool HandleTap(Session& session, const platform::Ray& ray);
    // Collect at the next update.
    void Pickup();
    void AutoPickup() {
        if (!autoCollectLock) Pickup();
    }
    void StartCleanupTimer(platform::Camera* camera);
    void BounceReward(platform::Camera* camera, float seconds, JumpPattern& bouncer);
    void StartPopTimer();
    bool ExplodeInPlace(Session& session, platform::Camera* camera, bool updateCollectionTimer,
                        const std::string& particleFX, const std::string& soundName);
    void PlaySoftCurrencyDropTapParticles(Session& session);
    void CleanUpRewardDropTapParticles(Session& session);

    const Identity& DropID() const { return dropID; }
    const ItemDropDefinition& Definition() const { return definition; }
    bool IsFlying() const { return isFlying; }
    bool CleanupTimerStarted() const { return cleanupTimerStarted; }
    bool PopTimerStarted() const { return popTimerStarted; }
    bool AutoCollectLock() const { return autoCollectLock; }
    int32_t NumLandings() const { return numLandings; }
    platform::Vector3 Velocity() const { return velocity; }
    float CleanupTime() const { return cleanupTime; }
    const std::shared_ptr<IDisplayController>& DebugDisplayController() const {
        return debugDisplayController;
    }

  protected:
    virtual void OnCollectionAnimationComplete(Session& session) = 0;
    virtual void PlayRewardAmountTextAnim(Session& session) = 0;
    virtual void PlayTapAnimation(Session& session) = 0;
    // True when the collection animation has ended; the base form flies to the destination.
    virtual bool UpdateCleanup(Session& session, platform::Camera* camera,
                               bool updateCollectionTimer);

    // Shows the amount label at the drop's screen point (top-left origin), in the play mode.
    void ShowAmountLabel(Session& session, int32_t amount);
    static void PlaySound(Session& session, const std::string& name);
    // Blocks (true) or frees (false) every touch on the town while a drop bursts.
    static void BlockAllTouches(Session& session, bool block);
    static float EngineTime();
    void CallOnCleanupComplete() {
        if (onCleanupComplete) onCleanupComplete();
    }

    ItemDropDefinition definition;
    uint64_t creationTime;
    platform::Vector3 position;
    float cleanupTime = 0.0f;
    float popTime = 0.0f;
    Callback onCleanupComplete;
    bool autoCollectLock = false;
    bool isFlying = false;
    platform::Vector3 fixedOffset;
    platform::Vector3 velocity;
    bool dropToTheRight = false;
    bool cleanupTimerStarted = false;
    bool popTimerStarted = false;
    int32_t numLandings = 0;
    Identity dropID;
    float initialSpeed = 0.0f;
    float landingDampeningFactor = 0.0f;
    // The particle client exists from the pickup on.
    bool hasParticleClient = false;
    float rotationSpeedForDrop = 0.0f;
    int32_t rotationSpeedForCollect = 0;
    float startingAngle = 0.0f;
    bool rotatingOnDrop = true;
    std::shared_ptr<IDisplayController> debugDisplayController;
    bool playedRewardAmountTextAnim = false;
    JumpPattern rewardBouncer;
    bool didStartJumping = false;

  private:
    IDisplayController& Sprite() const { return *definition.DisplayController(); }
    float RotationAngle() const;
    void Spin(float degrees);
    bool Falling(Session& session, float dt);
};

using ItemDropPtr = std::shared_ptr<ItemDrop>;

}  // namespace town
