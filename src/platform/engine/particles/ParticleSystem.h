// A particle system: plays for a duration or loops, emitting while its emission is on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/PlaybackLog.h"

namespace town::platform {

// Headless particles have no position, only a remaining life, so that what is alive and when a
// system ends are as they would be on screen. The system advances on scaled game time in
// LateUpdate: while playing it emits `emissionRate` particles a second (when its emission is
// on) through its duration, again and again when it loops; once a system that does not loop
// has passed its duration and its last particle has died, it stops by itself.
class ParticleSystem : public Component {
  public:
    // Seconds of one run.
    float duration = 5.0f;
    bool loop = true;
    // Read by particles as they are born; a negative speed runs them the other way.
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    // Seconds a particle lives.
    float startLifetime = 5.0f;
    // Particles a second while emitting.
    float emissionRate = 10.0f;
    // No more live at once.
    int32_t maxParticles = 1000;
    // Plays whenever the component is enabled.
    bool playOnAwake = true;

    bool emissionEnabled() const { return emissionEnabled_; }
    // Switches emission on or off without stopping the system.
    void SetEmissionEnabled(bool enabled);

    // Starts a run from time 0 (nothing when already playing); withChildren also starts the
    // systems of the object's descendants.
    void Play(bool withChildren = true);
    // Ends the run: nothing more is emitted, live particles live out their life.
    void Stop(bool withChildren = true);
    // Removes the live particles.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int32_t count);

    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && lives_.empty(); }
    // Playing or with live particles (those of descendants too with withChildren).
    bool IsAlive(bool withChildren = true) const;
    int32_t particleCount() const { return static_cast<int32_t>(lives_.size()); }
    // Seconds into the current run.
    double time() const { return time_; }

    // e.g. "play", "emission off", "emit 3", "stop", "end" (a run that ended by itself).
    std::vector<std::string> Log() const { return log_.Lines(); }
    void ClearLog() { log_.Clear(); }

    void OnEnable() override;
    void LateUpdate() override;
    // Advances by `seconds` (LateUpdate passes the frame's time).
    void Step(double seconds);

  private:
    template <class F>
    void ForSystems(bool withChildren, F&& visit);
    void Spawn(int64_t count);

    bool emissionEnabled_ = true;
    bool playing_ = false;
    double time_ = 0.0;
    // Particles owed but not yet whole.
    double owed_ = 0.0;
    // Remaining life of each live particle.
    std::vector<double> lives_;
    PlaybackLog log_;
};

}  // namespace town::platform
