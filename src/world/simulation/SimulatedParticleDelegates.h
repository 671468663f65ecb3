// The particle clients of a world object: where each of its effects plays and when it shows.
#pragma once

#include "platform/engine/Vector3.h"
#include "presentation/ParticleSystemManager.h"
#include "world/simulation/Simulated.h"

namespace town {

// Effects play in world space (no parent node). While the object lives, the client asks it;
// after Detach it answers the place it was torn down at, so a request that outlives the object
// never reaches it.
class Simulated::ParticleSystemRequestDelegate : public ParticleSystemManager::Request::IDelegate {
  public:
    explicit ParticleSystemRequestDelegate(Simulated& owner) : owner(&owner) {}

    platform::Transform* ParentTransform() override { return nullptr; }
    platform::Vector3 Position() override;
    bool isVisible() override;

    // From now on answers the object's place as it is now (fresh) or as last answered.
    void Detach(bool fresh);
    bool Attached() const { return owner != nullptr; }

  protected:
    // The main display's position + the effect offset; the bubble's while the offset is not
    // computed.
    virtual platform::Vector3 PositionOf(Simulated& simulated);
    // The main display is seen by a camera.
    virtual bool VisibleOf(Simulated& simulated);
    // What a torn-down object's client answers.
    virtual bool VisibleWhenDetached() const { return false; }

    static platform::Vector3 MainPosition(Simulated& simulated);
    // The item bubble's position, else the bubble's, else the main display's.
    static platform::Vector3 ItemBubblePosition(Simulated& simulated);

  private:
    Simulated* owner;
    platform::Vector3 last;
};

// Reward pops: at the item bubble.
class Simulated::RewardParticleRequestDelegate : public ParticleSystemRequestDelegate {
  public:
    using ParticleSystemRequestDelegate::ParticleSystemRequestDelegate;

  protected:
    platform::Vector3 PositionOf(Simulated& simulated) override {
        return ItemBubblePosition(simulated);
    }
};

// Thought and reward bubbles popping: at the item bubble, always shown.
class Simulated::ThoughtBubblePopParticleRequestDelegate : public RewardParticleRequestDelegate {
  public:
    using RewardParticleRequestDelegate::RewardParticleRequestDelegate;

  protected:
    bool VisibleOf(Simulated&) override { return true; }
    bool VisibleWhenDetached() const override { return true; }
};

// Food crumbs: at the skinned character's mouth, head, hip or root bone, else its root node;
// an object without a skinned display (not a character) eats at its main display.
class Simulated::EatParticleRequestDelegate : public RewardParticleRequestDelegate {
  public:
    using RewardParticleRequestDelegate::RewardParticleRequestDelegate;

  protected:
    platform::Vector3 PositionOf(Simulated& simulated) override;
    bool VisibleOf(Simulated&) override { return true; }
    bool VisibleWhenDetached() const override { return true; }
};

// The building's activation pop: at the main display.
class Simulated::ActivateParticleRequestDelegate : public ParticleSystemRequestDelegate {
  public:
    using ParticleSystemRequestDelegate::ParticleSystemRequestDelegate;

  protected:
    platform::Vector3 PositionOf(Simulated& simulated) override { return MainPosition(simulated); }
};

// Construction stars and smoke, treasure sparkles: above the object's ground position.
class Simulated::SimulatedParticleRequestDelegate : public ParticleSystemRequestDelegate {
  public:
    using ParticleSystemRequestDelegate::ParticleSystemRequestDelegate;

    bool isAssigned = false;
    platform::Vector3 offset{0.0f, 0.0f, 20.0f};

  protected:
    // (position x, position y, 0) + the main display's forward + offset.
    platform::Vector3 PositionOf(Simulated& simulated) override;
};

}  // namespace town
