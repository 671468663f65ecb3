// Draws a strip of connected segments through a list of points.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

class LineRenderer : public Renderer {
  public:
    // Points are in world space, else in the object's own space.
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;

    int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetVertexCount(int32_t count);
    void SetPositionCount(int32_t count) { SetVertexCount(count); }
    // An index outside the points is ignored (and logged).
    void SetPosition(int32_t index, Vector3 position);
    Vector3 GetPosition(int32_t index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    std::optional<Bounds> WorldBounds() const override;
    const char* KindName() const override { return "LineRenderer"; }
    int32_t DrawnVertexCount() const override;
    int32_t DrawnTriangleCount() const override;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace town::platform
