// Line renderer points and bounds.
#include "platform/engine/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"

namespace town::platform {

// A negative count is treated as 0, so it empties the line instead of turning into a huge size_t.
void LineRenderer::SetVertexCount(int32_t count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int32_t index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        LogSink::Error("LineRenderer '" + name() + "': position index " + std::to_string(index) +
                       " outside " + std::to_string(positionCount()) + " points");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

// A line without points has no bounds. Otherwise the box starts as a zero-size box at the first
// point, so the origin is not drawn in by accident, then takes in every point and is widened by
// the larger end width.
std::optional<Bounds> LineRenderer::WorldBounds() const {
    if (positions_.empty()) return std::nullopt;
    Matrix4x4 m =
        useWorldSpace || !transform() ? Matrix4x4::identity : transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint3x4(positions_[0]), Vector3::zero);
    for (const Vector3& p : positions_) b.Encapsulate(m.MultiplyPoint3x4(p));
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

int32_t LineRenderer::DrawnVertexCount() const { return positionCount() * 2; }

// Each point gives two vertices and each gap between points a quad of two triangles: 3 points make
// 6 vertices and 4 triangles, while a single point makes none.
int32_t LineRenderer::DrawnTriangleCount() const {
    return positionCount() > 1 ? (positionCount() - 1) * 2 : 0;
}

}  // namespace town::platform
