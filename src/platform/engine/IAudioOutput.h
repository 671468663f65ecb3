// Where audio sources send their sound: one voice per playing source.
#pragma once

#include <cstdint>
#include <string>

namespace town::platform {

class IAudioOutput {
  public:
    virtual ~IAudioOutput() = default;

    // Starts a voice playing a clip (by its resource path) from the beginning.
    virtual void Start(int32_t voice, const std::string& clip, float volume, float pitch,
                       bool loop) = 0;
    virtual void SetVolume(int32_t voice, float volume) = 0;
    virtual void SetPitch(int32_t voice, float pitch) = 0;
    virtual void Stop(int32_t voice) = 0;
    // Overall volume, 0 to 1.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace town::platform
