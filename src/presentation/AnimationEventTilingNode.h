// An event node that moves the main texture's offset of a skinned mesh at given clip times.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Vector2.h"
#include "presentation/AnimationEventHandlerDelegate.h"
#include "presentation/AnimationEventNodeDelegate.h"

namespace town {

class AnimationEventTilingNode : public AnimationEventNodeDelegate,
                                 public AnimationEventHandlerDelegate {
  public:
    void HandleAnimationEvent(const platform::AnimationEvent& animationEvent) override;
    // Sets the mesh's texture scale and an event per offset time; nothing when the doll has
    // no object of that name.
    void SetupAnimationEvents(const platform::SceneObjectPtr& root, platform::AnimationClip& clip,
                              AnimationEventManager& mgr) override;
    void InitializeWithData(const DictPtr& dict) override;

    // The object whose skinned mesh is retextured.
    std::string boneName;
    platform::Vector2 tiling{1.0f, 1.0f};
    std::map<float, platform::Vector2> offsets;
};

}  // namespace town
