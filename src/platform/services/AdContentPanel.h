// The placeholder the ad service stand-in draws for content it shows: a framed panel naming the
// scope in the middle of the screen, taken down by a tap on it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Texture2D.h"

namespace town::platform {

class AdContentPanel {
  public:
    // Pixels of one glyph cell at the panel's scale, and the panel's margins.
    static constexpr int32_t kScale = 3;
    static constexpr int32_t kGlyphWidth = 5;
    static constexpr int32_t kGlyphHeight = 7;
    static constexpr int32_t kPadding = 16;
    static constexpr int32_t kFrame = 3;
    static constexpr int32_t kMinimumWidth = 240;

    // Draws the scope's panel from the next frame's immediate-mode pass on; the picture is made
    // here, once per content shown.
    static void Show(std::string_view scope);
    static void Hide();
    // The panel's picture while one is up, else null.
    static std::shared_ptr<const Texture2D> Picture();
    // The picture of a scope's panel: its name in capitals (other letters blank) on a dark
    // field inside a light frame.
    static std::shared_ptr<Texture2D> Paint(std::string_view scope);
};

}  // namespace town::platform
