// An event node that starts particle effects at bones of the doll at given clip times.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "presentation/AnimationEventHandlerDelegate.h"
#include "presentation/AnimationEventNodeDelegate.h"
#include "presentation/ParticleSystemManager.h"

namespace town {

// One doll's node (each doll builds its own event data), so the queue and the active requests
// below are that doll's.
class AnimationEventParticlesNode : public AnimationEventNodeDelegate,
                                    public AnimationEventHandlerDelegate {
  public:
    struct Data {
        float time = 0.0f;
        // The object the effect follows.
        std::string bone;
        // The effect's name in the particle manager.
        std::string particles;
        platform::Vector3 offset;
    };

    // The particle request client of one firing: the effect follows the bone object.
    class ParticlesDelegate : public ParticleSystemManager::Request::IDelegate {
      public:
        ParticlesDelegate(platform::SceneObjectPtr boneObject, Data data);

        platform::Transform* ParentTransform() override;
        platform::Vector3 Position() override { return data.offset; }
        // The bone's own renderer's visibility; without one, whether the first renderer under
        // any animation component of the bone's top object is on screen.
        bool isVisible() override;
        float TimeKey() const { return data.time; }
        const std::string& Particles() const { return data.particles; }

        std::weak_ptr<platform::SceneObject> boneObject;
        Data data;

      private:
        // Whether an animated object at or below this one has its first renderer on screen.
        static bool AnimatedAndSeen(const platform::SceneObject& object);
    };

    // Ignored while the request of that time still waits or plays; else a client is queued.
    void HandleAnimationEvent(const platform::AnimationEvent& animationEvent) override;
    // An event per key frame with the bone's object (the doll's root when the doll lacks the
    // bone, so the effect plays there), and this node's callback registered.
    void SetupAnimationEvents(const platform::SceneObjectPtr& root, platform::AnimationClip& clip,
                              AnimationEventManager& mgr) override;
    void InitializeWithData(const DictPtr& dict) override;
    // Requests the queued clients' effects (one per time) and empties the queue.
    void UpdateWithParticleSystemManager(ParticleSystemManager* psm);

    std::string nodeName;
    std::map<float, Data> data;
    std::vector<std::shared_ptr<ParticlesDelegate>> pendingRequestDelegates;
    std::map<float, ParticleSystemManager::RequestHandle> activeRequests;
};

}  // namespace town
