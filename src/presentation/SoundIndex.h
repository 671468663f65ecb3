// The entries of the sound table: what a sound id plays, and how an entry is read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "presentation/MVSound.h"

namespace town {

class SoundEffectManager;

class ISoundIndex {
  public:
    virtual ~ISoundIndex() = default;
    virtual const std::string& Key() const = 0;
    virtual MVSound* GetNextSound(SoundEffectManager& sfxMgr) = 0;
    virtual void Clear() = 0;
    virtual void Init() = 0;
};

class BaseSoundIndex : public ISoundIndex {
  public:
    BaseSoundIndex(std::string key, int32_t maxInstances)
        : key(std::move(key)), maxInstances(maxInstances) {}
    const std::string& Key() const override { return key; }
    // From the entry; playing does not consult it.
    int32_t MaxInstances() const { return maxInstances; }

  private:
    std::string key;
    int32_t maxInstances;
};

// A sound id that stands for one clip.
class SingleSound : public BaseSoundIndex {
  public:
    SingleSound(std::string key, int32_t maxInstances, std::string file,
                std::optional<std::string> character);
    MVSound* GetNextSound(SoundEffectManager&) override { return &sound; }
    void Clear() override { sound.Clear(); }
    void Init() override { sound.Init(); }

  private:
    MVSound sound;
};

class SoundIndexFactory {
  public:
    // An entry of "sound_effects"; none (logged) unless exactly one of "file", "files" and
    // "set" is present. Only one-clip entries ("file") are played so far: a "files" or "set"
    // entry is logged as not supported and gives none.
    static std::unique_ptr<ISoundIndex> FromDict(const DictPtr& data);
};

}  // namespace town
