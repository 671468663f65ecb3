// Building an events file's nodes and routing fired events to them.
#include "presentation/AnimationEventData.h"

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/NotImplementedException.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/AnimationEventHandlerComponent.h"
#include "presentation/AnimationEventKeys.h"
#include "presentation/AnimationEventParticlesNode.h"
#include "presentation/AnimationEventTilingNode.h"
#include "presentation/AnimationEventVisibility.h"

namespace town {

namespace {

// Gives every node kind a creator of the same signature, so that the table below can hold plain
// function pointers. A new kind needs only a row there.
template <class Node>
std::shared_ptr<AnimationEventNodeDelegate> Make() {
    return std::make_shared<Node>();
}

// clang-format off
const std::map<std::string, std::shared_ptr<AnimationEventNodeDelegate> (*)(), std::less<>>
    kNodeKinds = {
    {"tiling_offset", &Make<AnimationEventTilingNode>},
    {"particles",     &Make<AnimationEventParticlesNode>},
    {"visibility",    &Make<AnimationEventVisibility>},
};
// clang-format on

}  // namespace

void AnimationEventData::LoadAnimationEventDataWithDictionary(const DictPtr& dict) {
    if (!dict) return;
    const Value* nodes = dict->Find("nodes");
    if (!nodes || nodes->IsNull()) return;
    if (!nodes->IsList()) throw FormatException("Animation events: \"nodes\" is not a list");
    size_t index = 0;
    for (const Value& item : *nodes->AsList()) {
        // Stands in for the node's name in errors until that name has been read. It counts from 0,
        // so a third node without a type fails as node 'node 2', key 'type'.
        const std::string where = "node " + std::to_string(index++);
        if (!item.IsDictionary())
            throw FormatException("Animation events: " + where + " is not an object");
        const DictPtr& node = item.AsDictionary();
        const std::string type = AnimationEventKeys::Text(node, "type", where);
        const std::string name = AnimationEventKeys::Text(node, "name", where);
        auto kind = kNodeKinds.find(type);
        if (kind == kNodeKinds.end()) {
            throw NotImplementedException("animation event type " + type + " not implemented");
        }
        // Fired events find their node by name alone, so a second node of the same name could not
        // be told apart.
        if (eventDict.contains(name)) {
            AnimationEventKeys::Fail(name, "name", "two nodes bear this name");
        }
        std::shared_ptr<AnimationEventNodeDelegate> made = kind->second();
        // The node reads its keys before it enters either map, so one that throws is never listed.
        // Nodes built earlier in the loop stay listed.
        made->InitializeWithData(node);
        eventDict.emplace(name, made);
        // The same object under its other interface. For a kind that handles no events the cast
        // gives null, which HandleAnimationEvent checks for.
        handlerDict.emplace(name, std::dynamic_pointer_cast<AnimationEventHandlerDelegate>(made));
    }
}

void AnimationEventData::SetupAnimationEvents(const platform::SceneObjectPtr& root,
                                              platform::Animation& animation,
                                              platform::AnimationClip& clip,
                                              AnimationEventManager& mgr) {
    // Without a carrier object no handler is attached, but the nodes below still set up the clip.
    if (platform::SceneObject* carrier = animation.sceneObject()) {
        auto handler = carrier->GetComponent<AnimationEventHandlerComponent>();
        if (!handler) handler = carrier->AddComponent<AnimationEventHandlerComponent>();
        if (handler) {
            // Needs this data to be owned by a shared_ptr already, otherwise the handle is empty
            // and events go nowhere. A component that is already present is pointed at the data
            // set up last.
            handler->animationEventHandlerDelegate = weak_from_this();
        }
    }
    for (const auto& [name, node] : eventDict) node->SetupAnimationEvents(root, clip, mgr);
}

void AnimationEventData::AddNodeEvent(platform::AnimationClip& clip, const std::string& nodeName,
                                      float time, const platform::SceneObjectPtr& object) {
    platform::AnimationEvent event;
    // Kept exactly as given: AnimationEventParticlesNode finds its key frame again by comparing
    // the fired event's time with its float key.
    event.time = time;
    event.functionName = kHandlerName;
    event.stringParameter = nodeName;
    event.objectReferenceParameter = object;
    clip.AddEvent(std::move(event));
}

void AnimationEventData::HandleAnimationEvent(const platform::AnimationEvent& animationEvent) {
    // The text parameter holds the node name that AddNodeEvent stored there.
    auto it = handlerDict.find(animationEvent.stringParameter);
    if (it != handlerDict.end() && it->second) it->second->HandleAnimationEvent(animationEvent);
}

}  // namespace town
