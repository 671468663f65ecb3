// Texture offsets of a skinned mesh keyed to clip times.
#include "presentation/AnimationEventTilingNode.h"

#include "foundation/MVUtils.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "presentation/AnimationEventData.h"
#include "presentation/AnimationEventKeys.h"

namespace town {

namespace {

// The material this doll's mesh draws with (its own copy, so other dolls keep theirs).
std::shared_ptr<platform::Material> MeshMaterial(const platform::SceneObject& object) {
    // The result is null when the object has no skinned mesh renderer, so both callers test it and
    // leave such an object as it is.
    auto renderer = object.GetComponent<platform::SkinnedMeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}

}  // namespace

void AnimationEventTilingNode::InitializeWithData(const DictPtr& dict) {
    boneName = AnimationEventKeys::Text(dict, "name", "");
    tiling = AnimationEventKeys::Vector2(dict, "tiling", boneName);
    for (const DictPtr& frame : AnimationEventKeys::KeyFrames(dict, boneName)) {
        const float time = AnimationEventKeys::Number(frame, "time", boneName);
        // A second frame at a time already in the map is not stored. The earlier offset stays, and
        // the false result is handed to CheckNewTime.
        const bool added =
            offsets.emplace(time, AnimationEventKeys::Vector2(frame, "offset", boneName)).second;
        AnimationEventKeys::CheckNewTime(added, time, boneName);
    }
}

void AnimationEventTilingNode::SetupAnimationEvents(const platform::SceneObjectPtr& root,
                                                    platform::AnimationClip& clip,
                                                    AnimationEventManager&) {
    auto object = MVUtils::FindSceneObjectInHierarchy<platform::SceneObject>(root, boneName);
    if (!object) return;
    if (auto material = MeshMaterial(*object)) material->SetMainTextureScale(tiling);
    // Events filed earlier under this node's name go first, so that setting up the same clip again
    // does not stack a second set on it.
    clip.RemoveEvents(AnimationEventData::kHandlerName, boneName);
    for (const auto& entry : offsets) {
        AnimationEventData::AddNodeEvent(clip, boneName, entry.first, object);
    }
}

void AnimationEventTilingNode::HandleAnimationEvent(const platform::AnimationEvent& e) {
    // The event's time is the key, compared exactly and without tolerance. With offsets at 0.25
    // and 0.5, an event at 0.25 finds the first and one at 0.26 finds nothing.
    auto it = offsets.find(e.time);
    // The event holds its object weakly, so a doll that is already gone gives null here.
    auto object = e.objectReferenceParameter.lock();
    if (it == offsets.end() || !object) return;
    if (auto material = MeshMaterial(*object)) material->SetMainTextureOffset(it->second);
}

}  // namespace town
