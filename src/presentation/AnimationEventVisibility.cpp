// A mesh of the doll shown or hidden at clip times.
#include "presentation/AnimationEventVisibility.h"

#include "foundation/MVUtils.h"
#include "platform/engine/Renderer.h"
#include "presentation/AnimationEventData.h"
#include "presentation/AnimationEventKeys.h"

namespace town {

void AnimationEventVisibility::InitializeWithData(const DictPtr& dict) {
    eventName = AnimationEventKeys::Text(dict, "name", "");
    // The event name is read first because this and the later reads are passed it.
    meshName = AnimationEventKeys::Text(dict, "mesh", eventName);
    for (const DictPtr& frame : AnimationEventKeys::KeyFrames(dict, eventName)) {
        const float time = AnimationEventKeys::Number(frame, "time", eventName);
        // The first frame of a given time wins: emplace leaves the stored flag alone for a repeat
        // and reports false, which CheckNewTime receives.
        const bool added =
            visibilities.emplace(time, AnimationEventKeys::Bool(frame, "visible", eventName))
                .second;
        AnimationEventKeys::CheckNewTime(added, time, eventName);
    }
}

void AnimationEventVisibility::SetupAnimationEvents(const platform::SceneObjectPtr& root,
                                                    platform::AnimationClip& clip,
                                                    AnimationEventManager&) {
    // The two names have separate roles. The mesh name finds the object, while the event name
    // labels the clip's events, both when old ones are removed and when new ones are added.
    auto object = MVUtils::FindSceneObjectInHierarchy<platform::SceneObject>(root, meshName);
    if (!object) return;
    clip.RemoveEvents(AnimationEventData::kHandlerName, eventName);
    for (const auto& entry : visibilities) {
        AnimationEventData::AddNodeEvent(clip, eventName, entry.first, object);
    }
}

void AnimationEventVisibility::HandleAnimationEvent(const platform::AnimationEvent& e) {
    // Only an exact match of the float time counts. With a single frame of false at 0.5, the event
    // at 0.5 asks for hiding and other times change nothing.
    auto it = visibilities.find(e.time);
    auto object = e.objectReferenceParameter.lock();
    if (it == visibilities.end() || !object) return;
    auto renderer = object->GetComponent<platform::Renderer>();
    // Compared with what is on screen: an enabled renderer out of view stays as it is when
    // hidden.
    if (renderer && renderer->isVisible() != it->second) renderer->SetEnabled(it->second);
}

}  // namespace town
