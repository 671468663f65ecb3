#include "world/grid/AlignedBox.h"

#include <algorithm>

#include "foundation/TextFormat.h"

namespace town {

thread_local std::array<AlignedBox::Vector2, 4> AlignedBox::point{};

bool AlignedBox::Contains(float x, float y) const {
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
}

bool AlignedBox::Contains(const AlignedBox& lhs, const AlignedBox& rhs) {
    return lhs.xmin < rhs.xmin && rhs.xmax < lhs.xmax && lhs.ymin < rhs.ymin && rhs.ymax < lhs.ymax;
}

bool AlignedBox::Intersects(const AlignedBox& lhs, const AlignedBox& rhs) {
    return rhs.xmax > lhs.xmin && lhs.xmax > rhs.xmin && rhs.ymax > lhs.ymin && lhs.ymax > rhs.ymin;
}

bool AlignedBox::Left(const Vector2& r, const Vector2& q) { return r.x * q.y - r.y * q.x >= 0.0f; }

// A separating-line test: the segment misses when the box lies wholly on one side of the
// segment's line, or both end points lie on or outside one edge's line. Lying exactly on a
// candidate line counts as separated.
bool AlignedBox::Intersects(const AlignedBox& box, const Vector2& first, const Vector2& second) {
    // Clockwise with x right and y up: the outside of every edge lies on its left.
    point[0] = Vector2(box.xmin, box.ymin);
    point[1] = Vector2(box.xmin, box.ymax);
    point[2] = Vector2(box.xmax, box.ymax);
    point[3] = Vector2(box.xmax, box.ymin);

    Vector2 d = second - first;
    if (std::all_of(point.begin(), point.end(),
                    [&](const Vector2& p) { return Left(d, p - first); })) {
        return false;
    }
    Vector2 back = first - second;
    if (std::all_of(point.begin(), point.end(),
                    [&](const Vector2& p) { return Left(back, p - second); })) {
        return false;
    }
    for (size_t i = 0; i < point.size(); ++i) {
        const Vector2& from = point[i];
        Vector2 e = point[(i + 1) % point.size()] - from;
        if (Left(e, first - from) && Left(e, second - from)) return false;
    }
    return true;
}

AlignedBox AlignedBox::Union(const AlignedBox& lhs, const AlignedBox& rhs) {
    return AlignedBox(std::min(lhs.xmin, rhs.xmin), std::max(lhs.xmax, rhs.xmax),
                      std::min(lhs.ymin, rhs.ymin), std::max(lhs.ymax, rhs.ymax));
}

AlignedBox AlignedBox::OffsetByVector(const Vector2& offset) const {
    return AlignedBox(xmin + offset.x, xmax + offset.x, ymin + offset.y, ymax + offset.y);
}

std::string AlignedBox::Describe() const {
    return TextFormat::Format("[{0}, {1}, {2}, {3}]", xmin, xmax, ymin, ymax);
}

}  // namespace town
