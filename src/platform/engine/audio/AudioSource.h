// A player of audio clips on a scene object: now or after a delay, once or looping.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/IAudioOutput.h"
#include "platform/engine/PlaybackLog.h"
#include "platform/engine/audio/AudioClip.h"

namespace town::platform {

// Sound goes to the audio output (one voice per source, numbered by the component's instance
// id). Playback is timed on unscaled time in LateUpdate, since sound runs on whatever the game
// clock does: a delayed start begins once its delay has passed, and a clip that does not loop
// ends after its length divided by the pitch. Disabling or destroying the source stops it.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    // Read when playback starts.
    bool loop = false;
    // Plays the clip whenever the component is enabled.
    bool playOnAwake = true;

    float volume() const { return volume_; }
    // Clamped to 0..1; a sounding voice follows at once.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Speed of playback; the clip lasts length / |pitch| (0 holds it where it is).
    void SetPitch(float pitch);

    // Starts the clip from its beginning now (restarting it when it plays). Without a clip
    // nothing plays (logged).
    void Play();
    // Starts it after `delay` seconds (at once for 0 or less); it counts as playing meanwhile.
    void PlayDelayed(float delay);
    void Stop();
    // Sounding, or waiting for a delayed start.
    bool isPlaying() const { return sounding_ || waiting_; }
    // Seconds into the clip that sounds (0 while waiting or stopped).
    double time() const { return sounding_ ? position_ : 0.0; }

    // e.g. "start Sound/click", "delay Sound/click 1.000", "stop Sound/click", "end Sound/click".
    std::vector<std::string> Log() const { return log_.Lines(); }
    void ClearLog() { log_.Clear(); }

    // Where every source sends its sound: the one set here, else the running engine host's,
    // else nowhere (playback is still timed and logged).
    static void SetOutput(IAudioOutput* output);
    static IAudioOutput* Output();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Advances playback by `seconds` (LateUpdate passes the frame's unscaled time).
    void Step(double seconds);

  private:
    void StartVoice(double position);
    void Silence();

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool sounding_ = false;
    bool waiting_ = false;
    bool loopingNow_ = false;
    double delayLeft_ = 0.0;
    double position_ = 0.0;
    // The clip that sounds (the field may change meanwhile).
    std::shared_ptr<AudioClip> playing_;
    PlaybackLog log_;
};

}  // namespace town::platform
