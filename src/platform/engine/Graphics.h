// Immediate drawing outside the camera passes: render target, clear, pixel projection and
// textures drawn into rectangles, handed to the frame's renderer.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Texture.h"

namespace town::platform {

class Graphics {
  public:
    // Where drawing goes; none is the screen. A render texture not yet made is made first;
    // when that fails the target stays as it was and false is answered.
    static bool SetRenderTarget(RenderTexture* target);
    static RenderTexture* renderTarget() { return RenderTexture::active; }
    static void Clear(bool clearDepth, bool clearColor, Color color);
    // Pixel coordinates for DrawTexture: x from left to right, y from bottom to top (a top
    // smaller than the bottom counts rows down from the top).
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    // Saves and restores the projection.
    static void PushMatrix();
    static void PopMatrix();
    static void DrawTexture(const Rect& rect, const Texture& texture);
    // A part of the texture (uv: its share from the bottom left, 0 to 1) tinted by a colour.
    static void DrawTexture(const Rect& rect, const Texture& texture, const Rect& uv, Color tint);
};

}  // namespace town::platform
