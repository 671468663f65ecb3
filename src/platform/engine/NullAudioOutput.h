// An audio output that plays nothing: it counts starts and keeps a text log of its calls.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/IAudioOutput.h"

namespace town::platform {

class NullAudioOutput : public IAudioOutput {
  public:
    void Start(int32_t voice, const std::string& clip, float volume, float pitch,
               bool loop) override;
    void SetVolume(int32_t voice, float volume) override;
    void SetPitch(int32_t voice, float pitch) override;
    void Stop(int32_t voice) override;
    void SetMasterVolume(float volume) override;

    int64_t startCount() const { return startCount_; }
    bool IsSounding(int32_t voice) const { return sounding_.count(voice) > 0; }
    float masterVolume() const { return masterVolume_; }
    // One line per call, e.g. `start 3 "Sound/click" volume 0.50 pitch 1.00 once`.
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

  private:
    int64_t startCount_ = 0;
    float masterVolume_ = 1.0f;
    std::set<int32_t> sounding_;
    std::vector<std::string> log_;
};

}  // namespace town::platform
