// A label that slides and fades over a time and may remove itself (floating resource amounts).
#pragma once

#include <functional>
#include <string>

#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUISlidingLabel : public KXGUILabel {
  public:
    // Supplies a new text at each step of a slide.
    using UpdateText = std::function<std::string()>;

    // A slide is in progress.
    bool running = false;
    UpdateText updateTextDelegate;

    // From the current screen position by endOffset while the alpha goes from 1 to endAlpha,
    // over duration seconds; removes the label's object at the end when asked. Ignored while a
    // slide runs.
    void AnimatedSliding(platform::Vector2 endOffset, float endAlpha, float duration,
                         bool destroyOnFinish, UpdateText updateText);

  private:
    static platform::Routine Slide(KXGUISlidingLabel* label, platform::Vector2 start,
                                   platform::Vector2 end, float endAlpha, float duration,
                                   bool destroyOnFinish);
};

}  // namespace town
