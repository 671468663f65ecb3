// A sound as the audio output plays it: name, resource path, sample rate, channels, length.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace town::platform {

// Headless clips carry no samples, only their size: enough to time playback.
class AudioClip {
  public:
    std::string name;
    // The resource path it was loaded from; the audio output plays the clip by it (by the name
    // for a clip made in code).
    std::string path;
    // Samples per second.
    int32_t frequency = 44100;
    int32_t channels = 1;
    // Samples per channel.
    int64_t samples = 0;

    // Seconds (0 without a sample rate).
    double length() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }
    // What the audio output is given to play.
    const std::string& playPath() const { return path.empty() ? name : path; }

    // A clip made in code; a rate or channel count below 1 is taken as 1.
    static std::shared_ptr<AudioClip> Create(std::string name, int64_t samples, int32_t channels,
                                             int32_t frequency);
};

}  // namespace town::platform
