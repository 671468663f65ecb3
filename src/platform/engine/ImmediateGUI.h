// The immediate-mode GUI pass: after the camera passes, each registered drawer draws textures
// into screen rectangles and asks invisible buttons whether a tap was released inside them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Texture.h"

namespace town::platform {

class Input;

// Rectangles are in GUI coordinates: screen pixels with the origin at the top left.
class ImmediateGUI {
  public:
    using Drawer = std::function<void()>;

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

    // Drops every drawer, for tests.
    static void Reset();
};

}  // namespace town::platform
