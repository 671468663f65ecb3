// A painter over one frame of an atlas image: shapes given in the frame's own art pixels (origin
// top left, y down) and drawn at the image's scale, their edges smoothed by sampling each pixel
// on a small grid, so that the same picture comes out crisp at every texture size.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/contentgen/DemoAtlases.h"
#include "platform/engine/Color32.h"

namespace town::contentgen {

struct Point {
    float x = 0;
    float y = 0;
};

class IsoCanvas {
  public:
    // The frame at (x, y) of size w x h art pixels in an image drawn `scale` pixels an art pixel.
    IsoCanvas(Image& image, int x, int y, int w, int h, int scale);

    float Width() const { return static_cast<float>(w_); }
    float Height() const { return static_cast<float>(h_); }

    // Shapes blend over what is there; nothing lands outside the frame.
    void Polygon(const std::vector<Point>& points, platform::Color32 c);
    void Ellipse(Point centre, float rx, float ry, platform::Color32 c);
    void Line(Point a, Point b, float halfWidth, platform::Color32 c);
    void Rect(float x0, float y0, float x1, float y1, platform::Color32 c);
    // Every pixel of the frame set (not blended) to the colour for its centre in art pixels.
    void Fill(const std::function<platform::Color32(float x, float y)>& colourAt);

    // Text in the demo font centred on a point, its dots whole pixels of the image (`dot` art
    // pixels rounded down, at least one), so that small letters stay sharp.
    void Text(std::string_view text, Point centre, float dot, platform::Color32 c);
    // The width in art pixels the same text takes.
    float TextWidth(std::string_view text, float dot) const;

  private:
    void Cover(float x0, float y0, float x1, float y1, platform::Color32 c,
               const std::function<bool(float, float)>& inside);
    void Blend(int px, int py, platform::Color32 c, float coverage);
    int DotPixels(float dot) const;

    Image& image_;
    int x_, y_, w_, h_, scale_;
};

// A colour with its red, green and blue times f (alpha kept), clamped.
platform::Color32 Tone(platform::Color32 c, float f);
// The same colour with another alpha.
platform::Color32 WithAlpha(platform::Color32 c, uint8_t a);

}  // namespace town::contentgen
