// The immediate-mode GUI pass: after the camera passes, each registered drawer draws textures,
// filled rectangles and dot-glyph text into screen rectangles and asks buttons whether a tap was
// released inside them.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Texture.h"

namespace town::platform {

class Input;

// Rectangles are in GUI coordinates: screen pixels with the origin at the top left.
class ImmediateGUI {
  public:
    using Drawer = std::function<void()>;

    // The glyph sheet of the content's resources that labels draw from: the printable ASCII
    // characters from kFirstGlyph in rows of kGlyphColumns, row 0 at the top, each a 5 x 7 dot
    // glyph, white, at the top left of a kGlyphCell-pixel square cell.
    static constexpr const char* kGlyphSheet = "Textures/GUI/ImmediateGlyphs";
    static constexpr int kGlyphColumns = 16;
    static constexpr int kGlyphRows = 6;
    static constexpr int kGlyphCell = 8;
    static constexpr char kFirstGlyph = ' ';
    static constexpr char kLastGlyph = '~';

    enum class TextAnchor { MiddleCenter, UpperLeft };

    // Drawers run in the order they were added, once a frame; a drawer added or removed during
    // the pass takes effect from the next frame. Returns a token for Remove.
    static int Add(Drawer drawer);
    static void Remove(int token);

    // Runs every drawer with this frame's touches and mouse (the render stage calls it).
    static void RunPass(const Input& input, int32_t screenWidth, int32_t screenHeight);

    // Inside a drawer: draws the texture stretched over rect.
    static void DrawTexture(const Rect& rect, const Texture& texture);
    // Inside a drawer: true when a touch ended, or the left mouse button was released, inside
    // rect this frame, and no earlier button of this pass took that release.
    static bool Button(const Rect& rect);
    // Inside a drawer: a button face, grey with its label centred, faded when disabled; true
    // when enabled and pressed as Button(rect) tells.
    static bool Button(const Rect& rect, std::string_view label, int fontSize, bool enabled);
    // Inside a drawer: fills rect with the colour.
    static void DrawRect(const Rect& rect, Color color);
    // Inside a drawer: text in the glyph sheet's dots, a dot fontSize / 8 pixels (at least 1):
    // centred on one line, or from the upper left wrapped at the rectangle's width and cut at
    // its bottom. A character the sheet lacks shows as '?'; without the sheet nothing is drawn.
    static void Label(const Rect& rect, std::string_view text, int fontSize, Color color,
                      TextAnchor anchor);

    // Drops every drawer, for tests.
    static void Reset();
};

}  // namespace town::platform
