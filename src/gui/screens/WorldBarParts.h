// What the timebar and the namebar share: the grow and shrink animation, the frame time and the
// list of the residents working at the host.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIArrowList;
class KXGUIElement;
class Session;

class WorldBarParts {
  public:
    using EasingFunc = std::function<float(float start, float end, float t)>;

    // Seconds each of the grow and shrink animations lasts, and the scale they start or end at.
    static constexpr float kScaleTime = 0.5f;
    static constexpr float kSmallScale = 0.1f;

    // The names of a bar's own routines, which its close stops.
    static constexpr const char* kTimeout = "timeout";
    static constexpr const char* kGrow = "grow";

    // The last frame's duration in seconds; 0 without an engine.
    static float FrameTime();
    // Sets the uniform scale to start, then per frame the eased scale for the elapsed fraction
    // (not clamped), and end once the time is up.
    static platform::Routine Scale(KXGUIElement* element, float start, float end, float time,
                                   EasingFunc easing);
    // The bar at the x and y of the host position, when there is one.
    static void Follow(KXGUIElement* bar, const std::function<platform::Vector3()>& hPosition);
    // The end of a bar's display: the finish action when there is one, the shrink, then the
    // release.
    static platform::Routine Ending(KXGUIElement* bar, std::function<void()> finish,
                                    std::function<void()> release);
    // A close: the shrink from the bar's scale now, its own routines stopped, then the release.
    static platform::Routine Closing(KXGUIElement* bar, std::function<void()> release);
    // Hidden without dids; otherwise one item per resident did with its quest reminder icon, the
    // residents still walking to their task's target ignored, the first item selected.
    static void ShowTaskCharacters(KXGUIArrowList* list, Session* session,
                                   const std::vector<int32_t>* dids,
                                   std::function<void(int32_t)> clicked);
};

}  // namespace town
