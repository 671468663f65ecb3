// An event node that shows or hides a mesh of the doll at given clip times.
#pragma once

#include <map>
#include <string>

#include "presentation/AnimationEventHandlerDelegate.h"
#include "presentation/AnimationEventNodeDelegate.h"

namespace town {

class AnimationEventVisibility : public AnimationEventNodeDelegate,
                                 public AnimationEventHandlerDelegate {
  public:
    // Switches the renderer only when its on-screen visibility differs from the key frame's.
    void HandleAnimationEvent(const platform::AnimationEvent& animationEvent) override;
    void SetupAnimationEvents(const platform::SceneObjectPtr& root, platform::AnimationClip& clip,
                              AnimationEventManager& mgr) override;
    void InitializeWithData(const DictPtr& dict) override;

    std::string eventName;
    // The object whose renderer is switched.
    std::string meshName;
    std::map<float, bool> visibilities;
};

}  // namespace town
