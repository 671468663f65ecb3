// Plotting values and circles into a readable texture.
#include "gui/toolkit/atlas/GraphTexture.h"

#include <algorithm>
#include <cmath>

namespace town {

using platform::Color;
using platform::Texture2D;
using platform::Vector2;

// Plots a series of numbers as single pixels in a texture that is wiped from a blank copy before
// each plot. Draw restores the background, derives plotScale from limits, passes the values one by
// one to PlotPoint and applies the texture once at the end. PlotPoint reads plotScale and offset
// and leaves its clamping result in offScale. Circle uses none of that state.
GraphTexture::GraphTexture(Vector2 size, Color bgColor, Color graphColor) : penColor(graphColor) {
    const auto width = static_cast<int32_t>(size.x);
    const auto height = static_cast<int32_t>(size.y);
    // One pixel per texel of the made size (a fractional size would otherwise miscount).
    const std::vector<platform::Color32> fill(
        static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)),
        platform::Color32(bgColor));
    for (auto* made : {&blankTexture, &texture_}) {
        *made = std::make_shared<Texture2D>(width, height, platform::TextureFormat::RGBA32, false);
        (*made)->SetPixels32(fill);
        (*made)->Apply();
    }
}

void GraphTexture::Draw(const std::vector<float>& data) {
    texture_->SetPixels32(blankTexture->GetPixels32());
    // Pixels per unit: a 200 pixel wide texture with limits 100 wide gives 2. The width and height
    // of limits must not be zero, and the position of limits plays no part; shifting is done by
    // offset.
    plotScale = Vector2(static_cast<float>(texture_->width()) / limits.width,
                        static_cast<float>(texture_->height()) / limits.height);
    for (i = 0; i < static_cast<int32_t>(data.size()); ++i) {
        PlotPoint(Vector2(static_cast<float>(i), data[static_cast<size_t>(i)]), *texture_);
    }
    texture_->Apply();
}

void GraphTexture::PlotPoint(Vector2 point, Texture2D& tex) {
    offScale = false;
    const Vector2 p = point + offset;
    const float x = p.x * plotScale.x;
    if (x < 0.0f || x > static_cast<float>(tex.width())) return;
    float y = p.y * plotScale.y;
    // With limits 100 high and a texture 50 high, a value of 120 scales to 60 and is drawn on row
    // 49.
    if (y > static_cast<float>(tex.height())) {
        y = static_cast<float>(tex.height() - 1);
        offScale = true;
    } else if (y < 0.0f) {
        return;
    }
    // Halves round to the even neighbour (the default rounding mode).
    tex.SetPixel(static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y)),
                 offScale ? Color::red : penColor);
}

void GraphTexture::Circle(Texture2D& tex, int32_t cx, int32_t cy, int32_t r, Color col) {
    int32_t b = r;
    int32_t e = -r;
    // Steps cover one eighth of the outline and are mirrored into the other seven; r = 10 gives
    // ceil(7.07) = 8.
    const auto last = static_cast<int32_t>(std::ceil(static_cast<double>(r) / std::sqrt(2.0)));
    for (int32_t step = 0; step <= last; ++step) {
        for (int32_t sx : {-1, 1}) {
            for (int32_t sy : {-1, 1}) {
                tex.SetPixel(cx + sx * step, cy + sy * b, col);
                tex.SetPixel(cx + sx * b, cy + sy * step, col);
            }
        }
        // The error e decides when b moves inward. For r = 10 it runs -10, -9, -6, -1, 6; the 6
        // lowers b to 9 and e to -12.
        e += 2 * step + 1;
        if (e >= 1) {
            e -= 2 * b - 2;
            --b;
        }
    }
}

}  // namespace town
