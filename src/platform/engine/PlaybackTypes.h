// Resource formats and template names of the animation, particle and audio components.
#pragma once

#include <vector>

#include "platform/engine/resources/AssetFormats.h"

namespace town::platform {

class PlaybackTypes {
  public:
    // Audio clips (".audio", AudioClipReader), for the resource loaders' format table.
    static std::vector<AssetFormats::Format> Formats();

    // Registers "Animation", "ParticleSystem", "ParticleEmitter" and "AudioSource" with the
    // ComponentRegistry. An animation's "clips" are written [{"asset": path}, ...] (each under
    // its clip's name) or {"name": "walk", "clip": {"asset": path}} to give another name.
    static void RegisterComponents();
};

}  // namespace town::platform
