/*
 * Turns byte counts into a figure that never falls, with Update holding it below 1 until Finish.
 */
#include "platform/http/TransferProgress.h"

#include <algorithm>
#include <cmath>

namespace town::platform {

float TransferProgress::Update(uint64_t movedBytes, int64_t bodyBytes, int64_t bodyLength) {
    if (movedBytes == moved_ || value_ >= 1.0f) return value_;
    moved_ = movedBytes;
    double target;
    if (bodyLength > 0) {
        target =
            std::clamp(static_cast<double>(bodyBytes) / static_cast<double>(bodyLength), 0.0, 1.0);
    } else {
        const auto moved = static_cast<double>(movedBytes);
        // 65536 bytes moved give 0.5, and 196608 give 0.75.
        target = moved / (moved + kHalfwayBytes);
    }
    const float below1 = std::nextafter(1.0f, 0.0f);
    // Climbs at least one float step even when the target lags, as while an upload runs and no
    // body has arrived.
    float next = std::max(static_cast<float>(target), std::nextafter(value_, 1.0f));
    value_ = std::min(next, below1);
    return value_;
}

float TransferProgress::Finish() {
    value_ = 1.0f;
    return value_;
}

}  // namespace town::platform
