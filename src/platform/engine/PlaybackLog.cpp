// The bounded line record of the playback components.
#include "platform/engine/PlaybackLog.h"

#include <cstdio>

namespace town::platform {

// Appends until the record is full, then overwrites the oldest slot and moves oldest_ on. After
// 257 lines, slot 0 holds the newest and oldest_ is 1.
void PlaybackLog::Add(std::string line) {
    if (lines_.size() < kMaxLines) {
        lines_.push_back(std::move(line));
        return;
    }
    lines_[oldest_] = std::move(line);
    oldest_ = (oldest_ + 1) % kMaxLines;
}

std::vector<std::string> PlaybackLog::Lines() const {
    std::vector<std::string> ordered;
    ordered.reserve(lines_.size());
    // Before the record fills, oldest_ is 0 and this is plain order; an empty record never reaches
    // the modulo.
    for (size_t i = 0; i < lines_.size(); ++i)
        ordered.push_back(lines_[(oldest_ + i) % lines_.size()]);
    return ordered;
}

std::string PlaybackLog::Seconds(double seconds) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

}  // namespace town::platform
