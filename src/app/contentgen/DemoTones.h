// The demo's sound: the music table with its one track, and a short WAV tone for every clip, so
// that a window run has something to play.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// Writes "Sound/Music.json" of the streaming assets with the track "InGame" and its clip
// description, then beside every clip description under Resources/Sound of `content` (and the
// track's) a WAV tone of 16-bit mono samples: a short fading beep for a sound, a repeating
// four-note phrase for the music.
bool WriteDemoTones(const std::filesystem::path& content, const std::filesystem::path& out,
                    const WriteFile& write);

}  // namespace town::contentgen
