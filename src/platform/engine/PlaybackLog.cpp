// The bounded line record of the playback components.
#include "platform/engine/PlaybackLog.h"

#include <cstdio>

namespace town::platform {

void PlaybackLog::Add(std::string line) {
    if (lines_.size() >= kMaxLines) lines_.pop_front();
    lines_.push_back(std::move(line));
}

std::string PlaybackLog::Seconds(double seconds) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

}  // namespace town::platform
