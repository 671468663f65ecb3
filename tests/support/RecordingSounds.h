// A sound service that hands the test each sound asked for instead of playing it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/SoundService.h"

namespace town::test {

class RecordingSounds : public SoundService {
  public:
    using Noted = std::function<void(const std::string& soundId, float delaySeconds)>;

    // A sound asked for later goes to later, or nowhere when it is empty.
    explicit RecordingSounds(Noted now, Noted later = nullptr)
        : now_(std::move(now)), later_(std::move(later)) {}

    // Plays nothing, so no player to control.
    platform::AudioSource* Play(SoundEffectManager*, const std::string& soundId) override {
        if (now_) now_(soundId, 0.0f);
        return nullptr;
    }
    void PlayAfter(SoundEffectManager*, const std::string& soundId, float delaySeconds) override {
        if (later_) later_(soundId, delaySeconds);
    }
    void Clear(SoundEffectManager*) override { ++clears; }
    void StartPlay(SoundEffectManager*, MusicManager*, const std::string& track) override {
        tracks.push_back(track);
    }
    void SwitchEffects(SoundEffectManager*, bool on, bool stored) override {
        effectsOn = on;
        effectsStored = stored;
    }
    void RestartEffects(SoundEffectManager*) override { ++effectRestarts; }

    // How often the loaded clips were forgotten.
    int clears = 0;
    // The tracks play began with.
    std::vector<std::string> tracks;
    // The last switch of the effects, and how often they were restarted.
    bool effectsOn = true;
    bool effectsStored = false;
    int effectRestarts = 0;

  private:
    Noted now_;
    Noted later_;
};

}  // namespace town::test
