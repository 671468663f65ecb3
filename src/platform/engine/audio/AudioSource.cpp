// Audio playback timing and the voices it starts and stops on the audio output.
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// Frame times add up in steps such as 0.1; a delay or a clip end within this is reached.
constexpr double kEpsilon = 1e-5;

// The output isn't owned here: whoever sets one has to clear it with SetOutput(nullptr) before
// destroying it.
IAudioOutput*& ExplicitOutput() {
    static IAudioOutput* output = nullptr;
    return output;
}

}  // namespace

void AudioSource::SetOutput(IAudioOutput* output) { ExplicitOutput() = output; }

IAudioOutput* AudioSource::Output() {
    if (ExplicitOutput()) return ExplicitOutput();
    EngineHost* host = EngineHost::Current();
    return host ? &host->audio() : nullptr;
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so a volume that isn't finite becomes 0. The value is kept
    // even when nothing sounds, and StartVoice hands it to the next voice.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (IAudioOutput* output = Output(); output && sounding_) {
        output->SetVolume(GetInstanceID(), volume_);
    }
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? pitch : 1.0f;
    if (IAudioOutput* output = Output(); output && sounding_) {
        output->SetPitch(GetInstanceID(), pitch_);
    }
}

void AudioSource::Play() {
    if (!clip) {
        LogSink::Warning(name() + ": AudioSource: no clip to play");
        return;
    }
    // Ends an earlier sound or wait without a log line, so a restart shows only as another start.
    Silence();
    playing_ = clip;
    StartVoice(0.0);
}

void AudioSource::PlayDelayed(float delay) {
    // Written as a negation so that NaN also starts at once.
    if (!(delay > 0.0f)) {
        Play();
        return;
    }
    if (!clip) {
        LogSink::Warning(name() + ": AudioSource: no clip to play");
        return;
    }
    Silence();
    playing_ = clip;
    waiting_ = true;
    delayLeft_ = delay;
    log_.Add("delay " + playing_->playPath() + " " + PlaybackLog::Seconds(delay));
}

void AudioSource::Stop() {
    if (!isPlaying()) return;
    std::string what = playing_ ? playing_->playPath() : std::string();
    Silence();
    log_.Add("stop " + what);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (Engine* engine = Engine::Current()) Step(engine->unscaledDeltaTime());
}

void AudioSource::Step(double seconds) {
    seconds = std::max(0.0, seconds);
    double played = seconds;
    if (waiting_) {
        delayLeft_ -= seconds;
        if (delayLeft_ > kEpsilon) return;
        waiting_ = false;
        // The overshoot counts as played: a delay of 0.25 in steps of 0.1 ends on the third step
        // with delayLeft_ at -0.05, so the clip is already 0.05 seconds in at pitch 1.
        played = std::max(0.0, -delayLeft_);
        StartVoice(0.0);
    }
    if (!sounding_) return;
    double length = playing_->length();
    position_ += played * std::abs(static_cast<double>(pitch_));
    if (loopingNow_) {
        // Keeps the remainder: 2.2 seconds into a clip of 2 becomes 0.2. The test for 0 avoids
        // fmod by zero, which gives NaN.
        position_ = length > 0.0 ? std::fmod(position_, length) : 0.0;
        return;
    }
    // Pitch 0 adds nothing to position_, so a clip stopped in its middle that way doesn't end by
    // itself.
    if (position_ >= length - kEpsilon) {
        std::string what = playing_->playPath();
        Silence();
        log_.Add("end " + what);
    }
}

void AudioSource::StartVoice(double position) {
    sounding_ = true;
    waiting_ = false;
    loopingNow_ = loop;
    position_ = position;
    if (IAudioOutput* output = Output()) {
        output->Start(GetInstanceID(), playing_->playPath(), volume_, pitch_, loopingNow_);
    }
    log_.Add("start " + playing_->playPath());
}

// Resets the state of both sounding and waiting but keeps playing_. The output is told only when a
// voice was started, since a wait never reached it.
void AudioSource::Silence() {
    if (sounding_) {
        if (IAudioOutput* output = Output()) output->Stop(GetInstanceID());
    }
    sounding_ = false;
    waiting_ = false;
    position_ = 0.0;
    delayLeft_ = 0.0;
}

}  // namespace town::platform
