// Reads our audio clip description (JSON, extension ".audio") into an AudioClip.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/resources/AssetFormats.h"

namespace town::platform {

// {"length": 1.5, "frequency": 22050, "channels": 1}, or "samples" (per channel) instead of
// "length" (seconds): exactly one of the two. "frequency" (samples per second, 1 or more)
// defaults to 44100, "channels" (1 to 8) to 1. The clip is named after the file and keeps its
// resource path, by which the audio output plays it.
class AudioClipReader {
  public:
    static constexpr const char* kExtension = ".audio";

    static std::shared_ptr<AudioClip> Read(std::span<const uint8_t> bytes,
                                           const AssetFormats::Context& context,
                                           std::string& error);
};

}  // namespace town::platform
