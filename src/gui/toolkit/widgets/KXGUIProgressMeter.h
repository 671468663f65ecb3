// A progress bar: its fill image is stretched to a fraction of the meter image's width, at once
// or animated over a time.
#pragma once

#include <memory>
#include <optional>

#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/Routine.h"

namespace town {

class KXGUIProgressMeter : public KXGUIAtlasImage {
  public:
    // Configured in the object template.
    std::shared_ptr<KXGUIAtlasImage> meter;
    std::shared_ptr<KXGUIAtlasImage> fill;

    float Progress() const { return progress; }
    // Clamped to 0..1; nothing without both images or for the value held.
    void Progress(float value);
    // Animates from the current progress to prog (clamped) over duration seconds; nothing when
    // that target is already set. A newer animation stops an older one at its next step.
    void AnimatedProgress(float prog, float duration);
    // The same, from `start`.
    void ForceAnimatedProgress(float start, float prog, float duration);

    bool running = false;

  private:
    void StartAnimation(std::optional<float> start, float prog, float duration);
    static platform::Routine Animate(KXGUIProgressMeter* self, std::optional<float> start,
                                     float target, float duration);

    float progress = 0.0f;
    float targetProgress = 0.0f;
};

}  // namespace town
