// The entries of the sound table: what a sound id plays, and how an entry is read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// A sound id that stands for several clips, one picked at random on each play.
class SoundArray : public BaseSoundIndex {
  public:
    SoundArray(std::string key, int32_t maxInstances, const std::vector<std::string>& files,
               const std::optional<std::string>& character);
    MVSound* GetNextSound(SoundEffectManager&) override;
    void Clear() override;
    void Init() override;

  private:
    std::vector<MVSound> sounds;
};

// A sound id that stands for other sound ids, one picked at random and asked for its sound.
class SoundSet : public BaseSoundIndex {
  public:
    // How many sets one pick may pass through: only a set that names itself through its sets
    // goes deeper, and such a pick gives no sound instead of recursing for ever.
    static constexpr int32_t MAX_SET_DEPTH = 64;

    SoundSet(std::string key, int32_t maxInstances, std::vector<std::string> keys);
    // A picked id the table lacks gives the manager's default sound.
    MVSound* GetNextSound(SoundEffectManager& sfxMgr) override;
    void Clear() override {}
    void Init() override {}

  private:
    std::vector<std::string> keys;
    static inline int32_t depth = 0;
};

class SoundIndexFactory {
  public:
    // An entry of "sound_effects"; none (logged) unless exactly one of "file", "files" and
    // "set" is present, or when "files" or "set" is not a non-empty list of texts.
    static std::unique_ptr<ISoundIndex> FromDict(const DictPtr& data);
};

}  // namespace town
