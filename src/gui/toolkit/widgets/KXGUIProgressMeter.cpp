/*
 * Fills a meter by resizing its fill to a share of the meter's width, at once or over time. Both
 * animated entry points go through StartAnimation, which records the target and starts a routine
 * that calls Progress each frame. The recorded target also tells an older routine to stop.
 */
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace town {

void KXGUIProgressMeter::Progress(float value) {
    if (!meter || !fill) return;
    const float p = std::clamp(value, 0.0f, 1.0f);
    if (p == progress) return;
    // A value of 0.25 on a meter 200 wide makes the fill 50 wide; its height is kept.
    fill->SetSize(platform::Vector2(p * meter->Size().x, fill->Size().y));
    progress = p;
}

void KXGUIProgressMeter::AnimatedProgress(float prog, float duration) {
    StartAnimation(std::nullopt, prog, duration);
}

void KXGUIProgressMeter::ForceAnimatedProgress(float start, float prog, float duration) {
    StartAnimation(start, prog, duration);
}

void KXGUIProgressMeter::StartAnimation(std::optional<float> start, float prog, float duration) {
    const float target = std::clamp(prog, 0.0f, 1.0f);
    // A repeated target is ignored, even with a forced start.
    if (targetProgress == target) return;
    // Must be set before the routine starts, because Animate quits when it differs from its own
    // target.
    targetProgress = target;
    StartRoutine(Animate(this, start, target, duration));
}

platform::Routine KXGUIProgressMeter::Animate(KXGUIProgressMeter* self, std::optional<float> start,
                                              float target, float duration) {
    self->running = true;
    const float from = start.value_or(self->progress);
    double elapsed = 0.0;
    while (elapsed < duration) {
        // A newer animation took over; it owns `running`.
        if (self->targetProgress != target) co_return;
        platform::Engine* engine = platform::Engine::Current();
        elapsed += engine ? engine->deltaTime() : 0.0;
        const float share = std::min(1.0f, static_cast<float>(elapsed / duration));
        // From 0.2 to 0.8 over 2 seconds, 0.5 seconds in gives a share of 0.25 and a progress of
        // 0.35.
        self->Progress(from + (target - from) * share);
        co_await platform::WaitForFrame{};
    }
    self->running = false;
}

}  // namespace town
