// A texture on which a series of values is plotted as points, and circle outlines drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Vector2.h"

namespace town {

class GraphTexture {
  public:
    // Both textures trunc(size) pixels, without mip maps, filled with bgColor and applied.
    GraphTexture(platform::Vector2 size, platform::Color bgColor, platform::Color graphColor);

    // In the background colour; each Draw starts from it.
    std::shared_ptr<platform::Texture2D> blankTexture;
    platform::Rect limits{0.0f, 0.0f, 100.0f, 100.0f};
    platform::Vector2 offset{0.0f, 0.0f};
    platform::Vector2 plotScale{1.0f, 1.0f};
    platform::Color penColor;
    int32_t i = 0;
    // The last point was above the texture and clamped to its top row.
    bool offScale = false;

    const std::shared_ptr<platform::Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<platform::Texture2D> value) { texture_ = std::move(value); }

    // Value j at (j, data[j]), scaled from limits to the texture; then applied.
    void Draw(const std::vector<float>& data);
    // A point left or right of the texture or below it is dropped; above it is drawn red on
    // the top row.
    void PlotPoint(platform::Vector2 point, platform::Texture2D& tex);
    // The outline of a circle by the integer midpoint method; the texture is not applied.
    void Circle(platform::Texture2D& tex, int32_t cx, int32_t cy, int32_t r, platform::Color col);

  private:
    std::shared_ptr<platform::Texture2D> texture_;
};

}  // namespace town
