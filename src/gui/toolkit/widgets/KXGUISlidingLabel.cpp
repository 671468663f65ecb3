/*
 * Moves and fades a label with a frame-by-frame routine. AnimatedSliding fixes the start and end
 * positions, keeps the text supplier on the label and starts Slide, which asks that supplier for a
 * new text at each step.
 */
#include "gui/toolkit/widgets/KXGUISlidingLabel.h"

#include <algorithm>

#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace town {

using platform::Vector2;

namespace {

double FrameTime() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->deltaTime() : 0.0;
}

}  // namespace

void KXGUISlidingLabel::AnimatedSliding(Vector2 endOffset, float endAlpha, float duration,
                                        bool destroyOnFinish, UpdateText updateText) {
    if (running) return;
    const Vector2 start = GetScreenPosition();
    updateTextDelegate = std::move(updateText);
    StartRoutine(Slide(this, start, start + endOffset, endAlpha, duration, destroyOnFinish));
}

platform::Routine KXGUISlidingLabel::Slide(KXGUISlidingLabel* label, Vector2 start, Vector2 end,
                                           float endAlpha, float duration, bool destroyOnFinish) {
    label->running = true;
    double elapsed = 0.0;
    // A duration of zero or less skips the loop: the label neither moves nor fades and goes
    // straight to the destroy check.
    while (elapsed < duration) {
        elapsed += FrameTime();
        // The last frame can overshoot, so t is clamped to land on the end: 0.6 s of a 0.5 s slide
        // gives 1, not 1.2.
        const float t = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
        label->SetScreenPosition(start + (end - start) * t);
        if (ZNSprite* picture = label->sprite()) picture->SetAlpha(1.0f + (endAlpha - 1.0f) * t);
        if (label->updateTextDelegate) label->SetText(label->updateTextDelegate());
        co_await platform::WaitForFrame{};
    }
    label->running = false;
    if (destroyOnFinish) {
        if (platform::SceneObject* object = label->sceneObject())
            platform::SceneObject::Destroy(object);
    }
}

}  // namespace town
