// The SDL audio device output: clip loading and conversion, voices and their mixing.
#include "platform/engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// The demo's clips are 22050 Hz mono; the device takes what it is given or near it.
constexpr int kWantedFrequency = 22050;
constexpr int kWantedChannels = 2;
constexpr int kBufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want;
    std::memset(&want, 0, sizeof want);
    want.freq = kWantedFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = kWantedChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    SDL_AudioSpec have;
    // The callback's user data is set once the output exists: the device starts paused.
    auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(0, 0, 0));
    want.userdata = output.get();
    // Only the frequency and the channel count may differ from the request. SDL converts the
    // sample format itself if the device has another, so Callback can rely on 32-bit floats.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        error = std::string("cannot open the audio device: ") + SDL_GetError();
        // The output still has device_ 0 here, so its destructor leaves the subsystem alone and
        // this call balances the init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Set before the device is unpaused, since Mix reads channels_ on the audio thread without a
    // lock guarding this write.
    output->device_ = device;
    output->frequency_ = have.freq;
    output->channels_ = have.channels;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(uint32_t device, int32_t frequency, int32_t channels)
    : device_(device), frequency_(frequency), channels_(channels) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    // Closing comes first: SDL runs no callback once it returns, so the members Mix uses can then
    // be destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The length is in bytes: 1024 frames of 2 channels are 8192 bytes, or 2048 floats.
void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    static_cast<SdlAudioOutput*>(self)->Mix(
        std::span<float>(out, static_cast<size_t>(length) / sizeof(float)));
}

// A failure at any step leaves samples null, and the null is cached too, so a later call neither
// reads the file nor logs again. The cache is not under mutex_: Mix doesn't touch it, but calls of
// Start must not overlap.
std::shared_ptr<const SdlAudioOutput::Samples> SdlAudioOutput::Clip(const std::string& clip) {
    auto found = clips_.find(clip);
    if (found != clips_.end()) return found->second;
    std::shared_ptr<Samples> samples;
    auto fail = [&](const std::string& why) {
        LogSink::Error("Cannot play the audio clip " + clip + ": " + why);
    };
    // Clip paths come from content: the file must stay under the resources root.
    const std::optional<std::string> file =
        FileSystem::JoinInside(Folders::ResourcesRoot(), clip + ".wav");
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!file) {
        fail("the path leaves the resources folder");
    } else if (!SDL_LoadWAV(file->c_str(), &spec, &buffer, &bytes)) {
        fail(SDL_GetError());
    } else {
        SDL_AudioCVT convert;
        if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                              static_cast<Uint8>(channels_), frequency_) < 0) {
            fail(SDL_GetError());
        } else {
            // SDL converts in place, so the buffer needs room for the largest intermediate size,
            // len_mult times the input.
            std::vector<Uint8> work(static_cast<size_t>(bytes) *
                                    static_cast<size_t>(convert.len_mult));
            std::memcpy(work.data(), buffer, bytes);
            convert.buf = work.data();
            convert.len = static_cast<int>(bytes);
            if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
                fail(SDL_GetError());
            } else {
                // SDL_ConvertAudio fills in len_cvt, so when no conversion ran the size is the
                // input's own.
                const int converted = convert.needed ? convert.len_cvt : convert.len;
                samples = std::make_shared<Samples>(static_cast<size_t>(converted) / sizeof(float));
                std::memcpy(samples->data(), work.data(), samples->size() * sizeof(float));
                // A clip shorter than a frame would loop on nothing.
                if (samples->size() < static_cast<size_t>(channels_)) samples.reset();
            }
        }
        SDL_FreeWAV(buffer);
    }
    clips_[clip] = samples;
    return samples;
}

void SdlAudioOutput::Start(int32_t voice, const std::string& clip, float volume, float pitch,
                           bool loop) {
    // Read outside the lock: the device keeps mixing meanwhile.
    std::shared_ptr<const Samples> samples = Clip(clip);
    std::lock_guard lock(mutex_);
    if (!samples) {
        // A clip without samples also ends what this voice played before, so the old sound doesn't
        // go on in place of the new one.
        voices_.erase(voice);
        return;
    }
    // Replaces a voice of the same number and begins at frame 0. The samples are shared with the
    // cache, not copied.
    voices_[voice] = Voice{std::move(samples), 0.0, std::clamp(volume, 0.0f, 1.0f), pitch, loop};
}

void SdlAudioOutput::SetVolume(int32_t voice, float volume) {
    std::lock_guard lock(mutex_);
    auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioOutput::SetPitch(int32_t voice, float pitch) {
    std::lock_guard lock(mutex_);
    auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.pitch = pitch;
}

void SdlAudioOutput::Stop(int32_t voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void SdlAudioOutput::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// A voice that doesn't loop is removed by Mix, not by a clock: it still counts here until a mix
// finds its position at the end.
bool SdlAudioOutput::IsSounding(int32_t voice) const {
    std::lock_guard lock(mutex_);
    return voices_.count(voice) > 0;
}

void SdlAudioOutput::Pause(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t channels = static_cast<size_t>(std::max(channels_, 1));
    const size_t frames = out.size() / channels;
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        const Samples& samples = *voice.samples;
        // Counted in frames. Clip refuses anything shorter than one frame, so this is at least 1
        // and the fmod below never divides by 0.
        const double length = static_cast<double>(samples.size() / channels);
        const float gain = voice.volume * masterVolume_;
        // Clip frames advanced per output frame: pitch 2 takes every second frame, 0.5 plays each
        // one twice. The sign is dropped, so a negative pitch plays forwards.
        const double step = std::fabs(voice.pitch);
        bool ended = false;
        for (size_t frame = 0; frame < frames; ++frame) {
            if (voice.position >= length) {
                if (!voice.loop) {
                    ended = true;
                    break;
                }
                // Carries the fraction over: position 100.5 in a clip of 100 frames goes on at
                // 0.5.
                voice.position = std::fmod(voice.position, length);
            }
            // Rounds down to a whole frame, then finds its first sample: position 7.5 with 2
            // channels reads samples 14 and 15.
            const size_t at = static_cast<size_t>(voice.position) * channels;
            for (size_t c = 0; c < channels; ++c)
                out[frame * channels + c] += samples[at + c] * gain;
            voice.position += step;
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
    // Clamped only after all voices are summed: two samples of 0.7 add up to 1.4 and come out as
    // 1.0.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace town::platform
