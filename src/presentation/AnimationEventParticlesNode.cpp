// Particle effects requested at bones of the doll when clip times pass.
#include "presentation/AnimationEventParticlesNode.h"

#include "foundation/MVUtils.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/AnimationEventData.h"
#include "presentation/AnimationEventKeys.h"
#include "presentation/AnimationEventManager.h"

namespace town {

// The bone is held weakly, so a waiting or running effect does not keep a removed bone alive.
AnimationEventParticlesNode::ParticlesDelegate::ParticlesDelegate(platform::SceneObjectPtr bone,
                                                                  Data d)
    : boneObject(std::move(bone)), data(std::move(d)) {}

platform::Transform* AnimationEventParticlesNode::ParticlesDelegate::ParentTransform() {
    auto bone = boneObject.lock();
    // An object can be marked destroyed while a handle still keeps it in memory, so both are
    // tested.
    return bone && !bone->IsDestroyed() ? &bone->transform() : nullptr;
}

bool AnimationEventParticlesNode::ParticlesDelegate::isVisible() {
    auto bone = boneObject.lock();
    if (!bone || bone->IsDestroyed()) return false;
    // A renderer on the bone itself decides alone. Only a bone without one is judged by the whole
    // hierarchy it belongs to, searched from the topmost parent.
    if (auto renderer = bone->GetComponent<platform::Renderer>()) return renderer->isVisible();
    const platform::SceneObject* top = bone.get();
    while (top->parentObject()) top = top->parentObject();
    return AnimatedAndSeen(*top);
}

bool AnimationEventParticlesNode::ParticlesDelegate::AnimatedAndSeen(
    const platform::SceneObject& object) {
    // Walked by hand: the particle manager asks every step, and collecting would allocate.
    if (object.GetComponent<platform::Animation>()) {
        auto renderer = object.GetComponentInChildren<platform::Renderer>(true);
        // An unseen renderer does not end the search, as an animated object further down may still
        // be seen.
        if (renderer && renderer->isVisible()) return true;
    }
    for (const auto& child : object.children()) {
        if (AnimatedAndSeen(*child)) return true;
    }
    return false;
}

void AnimationEventParticlesNode::InitializeWithData(const DictPtr& dict) {
    // The name is not known yet, so an error here shows an empty node name.
    nodeName = AnimationEventKeys::Text(dict, "name", "");
    for (const DictPtr& frame : AnimationEventKeys::KeyFrames(dict, nodeName)) {
        Data d;
        d.time = AnimationEventKeys::Number(frame, "time", nodeName);
        d.bone = AnimationEventKeys::Text(frame, "bone", nodeName);
        d.particles = AnimationEventKeys::Text(frame, "particles", nodeName);
        d.offset = AnimationEventKeys::Vector3(frame, "offset", nodeName);
        // The insertion reports false when the time is already taken, and CheckNewTime then
        // throws.
        AnimationEventKeys::CheckNewTime(data.emplace(d.time, d).second, d.time, nodeName);
    }
}

void AnimationEventParticlesNode::SetupAnimationEvents(const platform::SceneObjectPtr& root,
                                                       platform::AnimationClip& clip,
                                                       AnimationEventManager& mgr) {
    // Removed first, since setting up the same clip again would otherwise fire each effect twice.
    clip.RemoveEvents(AnimationEventData::kHandlerName, nodeName);
    for (const auto& [time, d] : data) {
        auto bone = MVUtils::FindSceneObjectInHierarchy<platform::SceneObject>(root, d.bone);
        // Without the bone the effect plays at the doll's root.
        AnimationEventData::AddNodeEvent(clip, nodeName, time, bone ? bone : root);
    }
    // Passing this as the target makes a repeated setup replace the callback. The callback holds a
    // plain pointer, so the node must live for as long as it is registered.
    mgr.RegisterParticleSystemDelegate(
        {this, [this](ParticleSystemManager* psm) { UpdateWithParticleSystemManager(psm); }});
}

void AnimationEventParticlesNode::HandleAnimationEvent(const platform::AnimationEvent& e) {
    auto found = data.find(e.time);
    if (found == data.end()) return;
    if (auto active = activeRequests.find(e.time); active != activeRequests.end()) {
        // One request per key time. In a looping clip with a frame at 0.5, the second pass is
        // ignored while the first request still has a state; once it is back at STATE_NONE it is
        // dropped and the effect is queued anew.
        if (active->second.CurrentState() != ParticleSystemManager::Request::State::STATE_NONE) {
            return;
        }
        activeRequests.erase(active);
    }
    // Only queued, because no particle manager is at hand here; the next per-frame callback makes
    // the request.
    pendingRequestDelegates.push_back(
        std::make_shared<ParticlesDelegate>(e.objectReferenceParameter.lock(), found->second));
}

void AnimationEventParticlesNode::UpdateWithParticleSystemManager(ParticleSystemManager* psm) {
    if (psm) {
        for (const auto& client : pendingRequestDelegates) {
            // Catches the same key time queued twice before one update: the first becomes active
            // and the second is skipped.
            if (activeRequests.contains(client->TimeKey())) continue;
            auto request = psm->RequestParticles(client->Particles(), 0, 0, 0.0f, client);
            // A request that was not granted is not recorded, so the next event at that time can
            // ask again.
            if (request) activeRequests.emplace(client->TimeKey(), std::move(request));
        }
    }
    // Emptied even without a particle manager, so missed effects are dropped and do not play late.
    pendingRequestDelegates.clear();
}

}  // namespace town
