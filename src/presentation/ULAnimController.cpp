// Driving a skeleton's animation component from a model's settings.
#include "presentation/ULAnimController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/services/Random.h"

namespace town {

bool ULAnimController::HasAnimation(const std::string& animationName) const {
    return animationModel && animationModel->HasAnimation(animationName);
}

// Switching on starts nothing by itself; a clip runs only after a later PlayAnimation.
void ULAnimController::EnableAnimation(bool toEnabled) {
    enabled = toEnabled;
    if (!enabled) StopAnimations();
}

void ULAnimController::PlayAnimation(const std::string& animationName) {
    // The name is checked against the model first because AnimPlayMode below throws for a name the
    // model does not hold.
    if (!enabled || !animation || !HasAnimation(animationName)) return;
    animation->Play(animationName, animationModel->AnimPlayMode(animationName));
}

void ULAnimController::StopAnimation(const std::string& animationName) {
    if (animation) animation->Stop(animationName);
}

void ULAnimController::StopAnimations() {
    if (animation) animation->Stop();
}

// Looks the name up in the component, not in the model, and works while the controller is not
// enabled. A state that was already playing ends up disabled too, and keeps the new time and
// weight.
void ULAnimController::Sample(const std::string& animationName, float time) {
    if (!animation) return;
    auto state = animation->GetState(animationName);
    if (!state) return;
    state->enabled = true;
    state->SetTime(time);
    state->weight = 1.0f;
    animation->Sample();
    state->enabled = false;
}

void ULAnimController::SampleWithNormalizedTime(const std::string& animationName,
                                                float normalizedTime) {
    if (!animation) return;
    auto state = animation->GetState(animationName);
    if (!state) return;
    state->enabled = true;
    state->SetNormalizedTime(normalizedTime);
    state->weight = 1.0f;
    animation->Sample();
    state->enabled = false;
}

float ULAnimController::GetFrameRate(const std::string& animationName) const {
    auto clip = animation ? animation->GetClip(animationName) : nullptr;
    return clip ? clip->frameRate : 0.0f;
}

float ULAnimController::GetLength(const std::string& animationName) const {
    auto clip = animation ? animation->GetClip(animationName) : nullptr;
    return clip ? clip->length : 0.0f;
}

float ULAnimController::NormalizedTimePerFrame(const std::string& animationName) const {
    const float frameRate = GetFrameRate(animationName);
    const float length = GetLength(animationName);
    // Both values are divisors below, and both are 0 when the component has no such clip.
    if (frameRate <= 0.0f || length <= 0.0f) return 0.0f;
    platform::Engine* engine = platform::Engine::Current();
    const int target = engine ? engine->targetFrameRate() : -1;
    const float rate = target >= 0 ? static_cast<float>(target) : 60.0f;
    // A target of exactly 0 gets past the fallback to 60 and would divide by zero.
    if (rate <= 0.0f) return 0.0f;
    // The clip's frame rate cancels out, leaving 1 / (rate x length). A clip of 30 frames a second
    // and 2 seconds at rate 60 gives 0.5 x 1/60 = 1/120, so 120 application frames cover it.
    return (frameRate / rate) * (1.0f / frameRate / length);
}

// The names are taken by value so that they live in the coroutine itself. The component is used
// without a null check.
platform::Routine ULAnimController::PlaySequence(platform::Animation* tgtAnimation,
                                                 std::vector<std::string> sequence) {
    double total = 0.0;
    for (const std::string& name : sequence) {
        // The total doubles as the mark for the first clip: while it is 0 there is no counted
        // length to queue behind. Lengths 1.5 and 0.5 play one, queue one and wait 2 seconds.
        if (total == 0.0) {
            tgtAnimation->Play(name, platform::PlayMode::StopSameLayer);
        } else {
            tgtAnimation->PlayQueued(name, platform::QueueMode::CompleteOthers);
        }
        auto clip = tgtAnimation->GetClip(name);
        total += clip ? clip->length : 0.0f;
    }
    co_await platform::WaitForSeconds{total};
}

platform::Routine ULAnimController::PlayRandom(platform::Animation* tgtAnimation,
                                               std::vector<std::string> domain,
                                               platform::Random* random) {
    // Without this an empty domain would leave nothing to index.
    if (domain.empty()) co_return;
    // The pick indexes the domain directly, so it has to stay below the size.
    const int32_t pick = random->Next(0, static_cast<int32_t>(domain.size()));
    const std::string& name = domain[static_cast<size_t>(pick)];
    tgtAnimation->Play(name, platform::PlayMode::StopSameLayer);
    auto clip = tgtAnimation->GetClip(name);
    // A name without a clip waits 0 seconds.
    co_await platform::WaitForSeconds{clip ? clip->length : 0.0};
}

}  // namespace town
