// The placeholder the ad service stand-in draws for content it shows: a framed panel naming the
// scope in the middle of the screen, taken down by a tap on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Rect.h"

namespace town::platform {

class AdContentPanel {
  public:
    // The label's size (dots of three pixels), the panel's margins and frame, in pixels.
    static constexpr int kFontSize = 24;
    static constexpr float kPadding = 16;
    static constexpr float kFrame = 3;
    static constexpr float kMinimumWidth = 240;

    // Draws the scope's panel from the next frame's immediate-mode pass on.
    static void Show(std::string_view scope);
    static void Hide();
    // The text of the panel that is up (the scope in capitals), else empty.
    static std::string Text();
    // The panel's rectangle for that text, centred on a screen of that size: the label's line
    // inside the margins, at least the minimum width.
    static Rect Frame(std::string_view text, int32_t screenWidth, int32_t screenHeight);
};

}  // namespace town::platform
