// Shapes are sampled on a 4 x 4 grid per image pixel; the blend is the usual "over" of
// straight-alpha colours, rounded to the nearest byte.
#include "app/contentgen/IsoCanvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/contentgen/DotGlyphs.h"

namespace town::contentgen {

using platform::Color32;

namespace {

// Samples along each side of a pixel: 16 in all, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;
constexpr int kAdvance = 6;  // dots a letter, the gap included

// Clamps before the cast, as a float outside 0 to 255 does not fit the byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

Color32 Tone(Color32 c, float f) {
    return Color32(Byte(c.r * f), Byte(c.g * f), Byte(c.b * f), c.a);
}

Color32 WithAlpha(Color32 c, uint8_t a) { return Color32(c.r, c.g, c.b, a); }

// The frame's place and size are in unscaled units; drawing multiplies them by scale to reach
// image pixels. The image is held by reference and must outlive the canvas.
IsoCanvas::IsoCanvas(Image& image, int x, int y, int w, int h, int scale)
    : image_(image), x_(x), y_(y), w_(w), h_(h), scale_(scale) {}

// Takes image pixels and does no clipping, so callers keep inside the frame. Coverage scales the
// colour's alpha: an opaque colour at 0.5 over a clear pixel keeps its own channels and gets alpha
// 128.
void IsoCanvas::Blend(int px, int py, Color32 c, float coverage) {
    const float sa = static_cast<float>(c.a) / 255.0f * coverage;
    // Leaving here when nothing is added also keeps oa above zero for the division below.
    if (sa <= 0.0f) return;
    Color32& d = image_.At(px, py);
    const float da = static_cast<float>(d.a) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    auto mix = [&](uint8_t s, uint8_t t) {
        return Byte((static_cast<float>(s) * sa + static_cast<float>(t) * da * (1.0f - sa)) / oa);
    };
    d = Color32(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), Byte(oa * 255.0f));
}

// Shared by all the smooth shapes: it takes a bounding box in frame units, clips it to the frame
// and asks inside about each sample. A pixel is blended once per call, however many samples hit,
// so a translucent shape does not darken itself.
void IsoCanvas::Cover(float x0, float y0, float x1, float y1, Color32 c,
                      const std::function<bool(float, float)>& inside) {
    const float s = static_cast<float>(scale_);
    // Rounded outwards so that partly covered edge pixels are visited: at scale 2, x from 1.3 to
    // 2.2 becomes pixels 2 to 4.
    const int left = std::max(0, static_cast<int>(std::floor(x0 * s)));
    const int top = std::max(0, static_cast<int>(std::floor(y0 * s)));
    const int right = std::min(w_ * scale_, static_cast<int>(std::ceil(x1 * s)));
    const int bottom = std::min(h_ * scale_, static_cast<int>(std::ceil(y1 * s)));
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            int hits = 0;
            for (int k = 0; k < kSamples * kSamples; ++k) {
                // The low part of k picks the column and the high part the row. Samples sit at
                // 0.125, 0.375, 0.625 and 0.875 of the pixel, then are divided by the scale back
                // into frame units.
                const float sx = (static_cast<float>(px) +
                                  (static_cast<float>(k % kSamples) + 0.5f) / kSamples) /
                                 s;
                const float sy = (static_cast<float>(py) +
                                  (static_cast<float>(k / kSamples) + 0.5f) / kSamples) /
                                 s;
                if (inside(sx, sy)) ++hits;
            }
            if (hits > 0)
                Blend(x_ * scale_ + px, y_ * scale_ + py, c,
                      static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void IsoCanvas::Polygon(const std::vector<Point>& points, Color32 c) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Even-odd rule: a sample is inside when a ray to its right crosses an odd number of edges.
    Cover(x0, y0, x1, y1, c, [&points](float x, float y) {
        bool in = false;
        // j trails i and starts at the last point, so the outline closes without repeating its
        // first point.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // The first test passes only when the edge's ends lie on different sides of the
            // sample's height, so level edges drop out and b.y - a.y is never zero here.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

void IsoCanvas::Ellipse(Point centre, float rx, float ry, Color32 c) {
    if (rx <= 0 || ry <= 0) return;
    Cover(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry, c, [&](float x, float y) {
        const float dx = (x - centre.x) / rx, dy = (y - centre.y) / ry;
        return dx * dx + dy * dy <= 1.0f;
    });
}

void IsoCanvas::Line(Point a, Point b, float halfWidth, Color32 c) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    // The lower bound avoids dividing by zero when both ends coincide; the line is then a dot of
    // radius halfWidth.
    const float length2 = std::max(vx * vx + vy * vy, 1e-6f);
    Cover(std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth,
          std::max(a.x, b.x) + halfWidth, std::max(a.y, b.y) + halfWidth, c, [&](float x, float y) {
              const float px = x - a.x, py = y - a.y;
              // The nearest point of the segment, from 0 at a to 1 at b. Clamping it gives the
              // line round ends.
              const float t = std::clamp((px * vx + py * vy) / length2, 0.0f, 1.0f);
              const float dx = px - t * vx, dy = py - t * vy;
              return dx * dx + dy * dy <= halfWidth * halfWidth;
          });
}

// The right and bottom edges are left out, so two rectangles that share an edge never both claim a
// sample.
void IsoCanvas::Rect(float x0, float y0, float x1, float y1, Color32 c) {
    Cover(x0, y0, x1, y1, c,
          [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

// Replaces every pixel of the frame, alpha included, instead of blending, so it belongs before the
// shapes. The colour is asked once per pixel, at its centre.
void IsoCanvas::Fill(const std::function<Color32(float x, float y)>& colourAt) {
    const float s = static_cast<float>(scale_);
    for (int py = 0; py < h_ * scale_; ++py) {
        for (int px = 0; px < w_ * scale_; ++px)
            image_.At(x_ * scale_ + px, y_ * scale_ + py) =
                colourAt((static_cast<float>(px) + 0.5f) / s, (static_cast<float>(py) + 0.5f) / s);
    }
}

// Whole pixels per dot, at least one: a dot of 0.5 at scale 3 gives 1. The small addition keeps a
// product that falls just short of a whole number from losing a pixel.
int IsoCanvas::DotPixels(float dot) const {
    return std::max(1, static_cast<int>(std::floor(dot * static_cast<float>(scale_) + 1e-3f)));
}

float IsoCanvas::TextWidth(std::string_view text, float dot) const {
    // The last letter has no gap after it: two letters take 2 * 6 - 1 = 11 dots. Using DotPixels
    // keeps this equal to what Text draws.
    const int width = static_cast<int>(text.size()) * kAdvance - 1;
    return static_cast<float>(width * DotPixels(dot)) / static_cast<float>(scale_);
}

void IsoCanvas::Text(std::string_view text, Point centre, float dot, Color32 c) {
    const int d = DotPixels(dot);
    const int width = (static_cast<int>(text.size()) * kAdvance - 1) * d;
    // Whole image pixels from the frame's corner, so every dot covers its pixels exactly.
    const int left =
        static_cast<int>(std::lround(centre.x * static_cast<float>(scale_))) - width / 2;
    const int top =
        static_cast<int>(std::lround(centre.y * static_cast<float>(scale_))) - 7 * d / 2;
    for (size_t n = 0; n < text.size(); ++n) {
        // Each byte is one character, so accented letters must come as single bytes. The cast
        // keeps bytes above 127 from turning negative.
        const std::optional<Glyph> glyph = GlyphFor(static_cast<unsigned char>(text[n]));
        // A character without a pattern still takes its full advance and leaves a blank, as the
        // position comes from n.
        if (!glyph) continue;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if ((*glyph)[static_cast<size_t>(row)][static_cast<size_t>(col)] != '#') continue;
                for (int k = 0; k < d * d; ++k) {
                    const int px = left + (static_cast<int>(n) * kAdvance + col) * d + k % d;
                    const int py = top + row * d + k / d;
                    // Letters reaching over the frame are cut here, which keeps them out of
                    // neighbouring frames and Blend within bounds.
                    if (px < 0 || py < 0 || px >= w_ * scale_ || py >= h_ * scale_) continue;
                    Blend(x_ * scale_ + px, y_ * scale_ + py, c, 1.0f);
                }
            }
        }
    }
}

}  // namespace town::contentgen
