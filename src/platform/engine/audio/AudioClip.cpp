// Clips made in code.
#include "platform/engine/audio/AudioClip.h"

#include <algorithm>

namespace town::platform {

// Builds a clip from sizes alone, raising out-of-range values to their minimum; path stays empty,
// so playPath falls back to the name.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int64_t samples, int32_t channels,
                                             int32_t frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples = std::max<int64_t>(0, samples);
    clip->channels = std::max(1, channels);
    clip->frequency = std::max(1, frequency);
    return clip;
}

}  // namespace town::platform
