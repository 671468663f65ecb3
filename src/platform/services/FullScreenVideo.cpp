/*
 * Hands each playback request to one process-wide log and returns what the log answers as the
 * result of Play.
 */
#include "platform/services/FullScreenVideo.h"

#include "platform/services/RequestLog.h"

namespace town::platform {

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
RequestLog<FullScreenVideo::Playback>& Log() {
    static RequestLog<FullScreenVideo::Playback> log;
    return log;
}

}  // namespace

bool FullScreenVideo::Play(const std::string& path, uint32_t backgroundRgba, ControlMode mode) {
    return Log().Record(Playback{path, backgroundRgba, mode});
}
std::vector<FullScreenVideo::Playback> FullScreenVideo::Requests() { return Log().Requests(); }
void FullScreenVideo::SetAnswer(bool answer) { Log().SetAnswer(answer); }
void FullScreenVideo::Reset() { Log().Reset(); }

}  // namespace town::platform
