// The nodes of one animation-event file, and the handler its clip events are sent to.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/Value.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/AnimationClip.h"
#include "presentation/AnimationEventHandlerDelegate.h"
#include "presentation/AnimationEventNodeDelegate.h"

namespace town {

namespace platform {
class Animation;
}
class AnimationEventManager;

// Each doll has its own event data (built from the file its blueprint loaded once), so a
// node's waiting and active particle requests are that doll's. Held by shared handle: the
// handler components refer to it weakly.
class AnimationEventData : public AnimationEventHandlerDelegate,
                           public std::enable_shared_from_this<AnimationEventData> {
  public:
    // The clip events' method name.
    static constexpr const char* kHandlerName = "HandleAnimationEvent";

    // Builds the nodes of a parsed file. An unknown type throws NotImplementedException
    // "animation event type {type} not implemented"; a repeated node name or key-frame time,
    // or a bad key, throws FormatException naming the node.
    void LoadAnimationEventDataWithDictionary(const DictPtr& dict);
    // Points the handler component of the animation's object at this data (adding one), then
    // lets each node, in name order, put its events on the clip. The clip's earlier events of
    // these nodes are replaced, so a state shown again leaves the clip as it was.
    void SetupAnimationEvents(const platform::SceneObjectPtr& root, platform::Animation& animation,
                              platform::AnimationClip& clip, AnimationEventManager& mgr);
    // Puts on the clip the node's event at that time: the handler's method, the node's name as
    // its text and the object it acts on.
    static void AddNodeEvent(platform::AnimationClip& clip, const std::string& nodeName, float time,
                             const platform::SceneObjectPtr& object);
    // To the node named by the event's text parameter; nothing for another name.
    void HandleAnimationEvent(const platform::AnimationEvent& animationEvent) override;

    std::map<std::string, std::shared_ptr<AnimationEventNodeDelegate>> eventDict;
    std::map<std::string, std::shared_ptr<AnimationEventHandlerDelegate>> handlerDict;
};

}  // namespace town
