// Plays a sound effect for any layer: world behaviours, item drops and GUI widgets ask, the
// presentation layer's sound player answers.
#pragma once

#include <string>

namespace town {

namespace platform {
class AudioSource;
}

class MusicManager;
class SoundEffectManager;

// Service: a world's Simulation::services->sounds, a game's services.sounds, and
// ServiceRegistry<SoundService> for the GUI toolkit, which holds no game, and the movie and
// loading states, which may play before there is one. Without the service (a bare world)
// nothing plays.
class SoundService {
  public:
    virtual ~SoundService() = default;

    // Plays the sound now on the player, or on the process-wide one when none is given (nothing
    // plays without either). Answers the audio player it sounds on, for a caller that loops or
    // retunes it while it plays, or null when nothing plays.
    virtual platform::AudioSource* Play(SoundEffectManager* player, const std::string& soundId) = 0;
    // The same, that many seconds from now.
    virtual void PlayAfter(SoundEffectManager* player, const std::string& soundId,
                           float delaySeconds) = 0;
    // Forgets the clips the player (or the process-wide one) loaded, so that each is loaded
    // afresh when next played.
    virtual void Clear(SoundEffectManager* player) = 0;
    // Play begins: the player (or the process-wide one) starts, and the music plays the track
    // (nothing without music).
    virtual void StartPlay(SoundEffectManager* player, MusicManager* music,
                           const std::string& track) = 0;
    // The player's sound effects on or off; stored also writes the player's preference, else
    // the switch holds only until the next restart.
    virtual void SwitchEffects(SoundEffectManager* player, bool on, bool stored) = 0;
    // The player's switch taken from the stored preference again.
    virtual void RestartEffects(SoundEffectManager* player) = 0;
};

}  // namespace town
