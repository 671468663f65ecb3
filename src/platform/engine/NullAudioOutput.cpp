// The null audio output's record of calls.
#include "platform/engine/NullAudioOutput.h"

#include <cstdio>

namespace town::platform {

namespace {

// Writes each output call as a text line and keeps just enough state to answer queries: Start and
// Stop maintain the set of sounding voices, while the master volume is stored as given.
std::string Num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

}  // namespace

void NullAudioOutput::Start(int32_t voice, const std::string& clip, float volume, float pitch,
                            bool loop) {
    ++startCount_;
    // A set, so restarting a sounding voice raises startCount_ again but leaves one entry, which a
    // single Stop removes.
    sounding_.insert(voice);
    log_.push_back("start " + std::to_string(voice) + " \"" + clip + "\" volume " + Num(volume) +
                   " pitch " + Num(pitch) + (loop ? " loop" : " once"));
}

void NullAudioOutput::SetVolume(int32_t voice, float volume) {
    log_.push_back("volume " + std::to_string(voice) + " " + Num(volume));
}

void NullAudioOutput::SetPitch(int32_t voice, float pitch) {
    log_.push_back("pitch " + std::to_string(voice) + " " + Num(pitch));
}

void NullAudioOutput::Stop(int32_t voice) {
    // Stopping a voice that is not sounding erases nothing, yet the call is still logged.
    sounding_.erase(voice);
    log_.push_back("stop " + std::to_string(voice));
}

void NullAudioOutput::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    log_.push_back("master " + Num(volume));
}

}  // namespace town::platform
