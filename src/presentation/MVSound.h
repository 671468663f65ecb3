// One sound clip of the sound table: its resource path, its speaker, and the clip once loaded.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/audio/AudioClip.h"

namespace town {

class MVSound {
  public:
    MVSound(std::string fileName, std::optional<std::string> characterName);

    // Loads the clip when first played: the name in the current language's folder (the name
    // is rewritten in place), else its fallback copy.
    void Init();
    // Forgets the clip; a voice line's clip is also unloaded to free its memory.
    void Clear();

    // Without altFile: "/EN/" becomes the language's folder and "_EN" its suffix. With altFile
    // (the fallback): the language's folder becomes "/EXT/" and its suffix is removed.
    static std::string LocalizeSoundFilename(const std::string& filename, bool altFile);

    const std::string& FileName() const { return fileName; }
    const std::optional<std::string>& CharacterName() const { return characterName; }
    const std::shared_ptr<platform::AudioClip>& Clip() const { return clip; }

  private:
    std::string fileName;
    std::optional<std::string> characterName;
    std::shared_ptr<platform::AudioClip> clip;
    // Downloaded bundles are not read yet, so this stays false.
    bool bundleSound = false;
};

}  // namespace town
