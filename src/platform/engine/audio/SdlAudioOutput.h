// An audio output that plays through an SDL audio device: every voice mixed into one stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/IAudioOutput.h"

namespace town::platform {

// A clip path names a WAV file under the resources root ("Sound/click" -> "Sound/click.wav"),
// read once by SDL's loader and converted to the device's format. A clip that cannot be read is
// reported once by name and plays nothing. Voices are mixed on SDL's audio thread; the calls
// here lock against it, and mixing itself allocates nothing.
class SdlAudioOutput : public IAudioOutput {
  public:
    // Opens the default device of the current SDL audio driver (SDL_AUDIODRIVER chooses it);
    // null with `error` set when there is none.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(int32_t voice, const std::string& clip, float volume, float pitch,
               bool loop) override;
    void SetVolume(int32_t voice, float volume) override;
    void SetPitch(int32_t voice, float pitch) override;
    void Stop(int32_t voice) override;
    void SetMasterVolume(float volume) override;

    int32_t frequency() const { return frequency_; }
    int32_t channels() const { return channels_; }
    bool IsSounding(int32_t voice) const;
    // Stops or resumes the device's own pulls (a test mixes by hand meanwhile).
    void Pause(bool paused);
    // Mixes the voices into `out` (interleaved frames, 32-bit float), as the device does.
    void Mix(std::span<float> out);

  private:
    // Interleaved samples in the device's format.
    using Samples = std::vector<float>;
    struct Voice {
        std::shared_ptr<const Samples> samples;
        // In frames; fractional under a pitch other than 1.
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    SdlAudioOutput(uint32_t device, int32_t frequency, int32_t channels);
    static void Callback(void* self, uint8_t* stream, int length);
    // The clip's samples, read on first use; null (reported once) when it cannot be read.
    std::shared_ptr<const Samples> Clip(const std::string& clip);

    uint32_t device_;
    int32_t frequency_;
    int32_t channels_;
    float masterVolume_ = 1.0f;
    std::map<std::string, std::shared_ptr<const Samples>> clips_;
    std::map<int32_t, Voice> voices_;
    mutable std::mutex mutex_;
};

}  // namespace town::platform
