// The sound service answered by the sound effect player.
#pragma once

#include <string>

#include "presentation/SoundService.h"

namespace town {

// Keeps no state of its own: each call names its player or falls back to the process-wide one, so
// one object can serve several callers. The music manager is passed in as well and has no such
// fallback.
class SoundPlayerService : public SoundService {
  public:
    platform::AudioSource* Play(SoundEffectManager* player, const std::string& soundId) override;
    void PlayAfter(SoundEffectManager* player, const std::string& soundId,
                   float delaySeconds) override;
    void Clear(SoundEffectManager* player) override;
    void StartPlay(SoundEffectManager* player, MusicManager* music,
                   const std::string& track) override;
    void SwitchEffects(SoundEffectManager* player, bool on, bool stored) override;
    void RestartEffects(SoundEffectManager* player) override;
};

}  // namespace town
