// Plays, stops and samples the states of one skeletal animation model on one skeleton.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "presentation/ULAnimControllerInterface.h"
#include "presentation/ULAnimModelInterface.h"

namespace town {

namespace platform {
class Animation;
class Random;
}  // namespace platform

class ULAnimController : public ULAnimControllerInterface {
  public:
    ULAnimController() = default;

    bool HasAnimation(const std::string& animationName) const override;
    bool AnimationEnabled() const override { return enabled; }
    // Off also stops every clip of the component.
    void EnableAnimation(bool toEnabled) override;
    // Starts the clip with the model's play mode for it; nothing while not enabled, without a
    // component or model, or for a name the model lacks.
    void PlayAnimation(const std::string& animationName) override;
    void StopAnimation(const std::string& animationName) override;
    void StopAnimations() override;
    // Poses the skeleton at `time` seconds of the clip (the play state is enabled at weight 1,
    // evaluated once, then disabled again).
    void Sample(const std::string& animationName, float time) override;
    void SampleWithNormalizedTime(const std::string& animationName, float normalizedTime);
    // The clip's frame rate and length in seconds; 0 when the component has no such clip.
    float GetFrameRate(const std::string& animationName) const;
    float GetLength(const std::string& animationName) const;
    // (frame rate / r) x (1 / frame rate / length), r the application's target frame rate
    // when that is 0 or more, else 60. 0 for a clip without length.
    float NormalizedTimePerFrame(const std::string& animationName) const override;

    // Starts the first clip, queues the others behind it, waits their summed length and ends.
    static platform::Routine PlaySequence(platform::Animation* tgtAnimation,
                                          std::vector<std::string> sequence);
    // Starts one clip of the domain picked by the random source and waits its length.
    static platform::Routine PlayRandom(platform::Animation* tgtAnimation,
                                        std::vector<std::string> domain, platform::Random* random);

    platform::Animation* TargetAnimation() const { return animation; }
    void SetTargetAnimation(platform::Animation* target) { animation = target; }
    const std::shared_ptr<ULAnimModelInterface>& AnimationModel() const { return animationModel; }
    void SetAnimationModel(std::shared_ptr<ULAnimModelInterface> model) {
        animationModel = std::move(model);
    }

  private:
    bool enabled = false;
    // Owned by the skeleton instance.
    platform::Animation* animation = nullptr;
    // Shared with the animation group that owns it.
    std::shared_ptr<ULAnimModelInterface> animationModel;
};

}  // namespace town
