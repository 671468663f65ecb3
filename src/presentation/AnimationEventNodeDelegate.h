// A node of an animation-event file: reads its keys and puts its events on a clip.
#pragma once

#include "foundation/Value.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/AnimationClip.h"

namespace town {

class AnimationEventManager;

class AnimationEventNodeDelegate {
  public:
    virtual ~AnimationEventNodeDelegate() = default;
    // root: the doll's root, under which the node finds its scene objects by name.
    virtual void SetupAnimationEvents(const platform::SceneObjectPtr& root,
                                      platform::AnimationClip& clip,
                                      AnimationEventManager& mgr) = 0;
    // Throws FormatException naming the key that is missing or of the wrong kind.
    virtual void InitializeWithData(const DictPtr& dict) = 0;
};

}  // namespace town
