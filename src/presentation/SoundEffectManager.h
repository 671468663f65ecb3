// The process-wide player of sound effects and voice lines by sound id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "presentation/SoundIndex.h"

namespace town {

class DatabaseManager;

// The table comes from the database's sheet "Sound" when it has rows, else from
// "Sound/SoundEffects.json" in the streaming assets (the first entry of an id wins). A pool of 32
// audio players serves the sounds; a character never speaks two lines at once. The on/off switch is
// remembered in the preference "sound_enabled".
class SoundEffectManager {
  public:
    static constexpr int32_t START_POOL_SIZE = 6;
    static constexpr int32_t POOL_SIZE = 32;
    static constexpr const char* SOUND_ENABLED = "sound_enabled";

    // The single player, made from the table on first call. An unreadable table is logged and
    // leaves the player silent.
    static SoundEffectManager& CreateSoundEffectManager();
    // The same, with the table read from this database's sheet "Sound" when it has one.
    static SoundEffectManager& CreateSoundEffectManager(const DatabaseManager& database);
    // The single player; null until CreateSoundEffectManager made it.
    static SoundEffectManager* Instance() { return soundEffectManager.get(); }
    // Drops the single player and its audio players (at shutdown, and between tests).
    static void Shutdown();
    // The streaming-asset path of the table.
    static std::string SOUND_FILE();

    // Reads the switch from "sound_enabled": absent → on, and stored; else on exactly at 1.
    void StartSoundEffectsManager();
    bool Enabled() const { return enabled; }
    // Stores the switch in "sound_enabled" (1 or 0) and saves the preferences.
    void SetEnabled(bool value);
    void ToggleOnOff() { SetEnabled(!enabled); }
    // The switch for now only, the preference untouched (a passing state silences the game).
    void SetEnabledUnsaved(bool value) { enabled = value; }

    platform::AudioSource* PlaySound(const std::string& soundId) { return PlaySound(soundId, 0); }
    // The player that plays the sound, or null (off, unknown id, "Silence", no free player, no
    // clip, or its character speaking).
    platform::AudioSource* PlaySound(const std::string& soundId, float delaySeconds);
    // The entry; an unknown id is logged and gives the default sound "Stash" (null without it).
    ISoundIndex* GetSoundIndex(const std::string& key);
    // The first player of the pool that does not play; null when all play.
    platform::AudioSource* GetAudioSource();
    // Drops every loaded clip.
    void Clear();
    // Loads every clip at once.
    void InitAudio();

    size_t NumSounds() const { return sounds.size(); }

    ~SoundEffectManager();

  private:
    explicit SoundEffectManager(std::map<std::string, std::unique_ptr<ISoundIndex>> sounds);
    using SoundTable = std::map<std::string, std::unique_ptr<ISoundIndex>>;
    // The sheet's "sound_effects" rows; none (with the warning) without a sheet with rows.
    static std::optional<SoundTable> ReadSoundSheet(const DatabaseManager& database);
    static SoundTable ReadSoundFile();
    static void AddEntry(SoundTable& sounds, const DictPtr& entry);
    bool Speaking(const std::string& character) const;

    struct Line {
        platform::AudioSource* player;
        std::shared_ptr<platform::AudioClip> clip;
    };

    static inline int32_t sAudioSourceID = 0;
    static inline std::unique_ptr<SoundEffectManager> soundEffectManager;

    std::vector<platform::SceneObjectPtr> audioObjects;
    std::vector<std::shared_ptr<platform::AudioSource>> audioSourcePool;
    std::map<std::string, std::unique_ptr<ISoundIndex>> sounds;
    // The characters speaking now, with the player and clip of their line: a character stops
    // speaking once that player no longer plays that clip.
    std::map<std::string, Line> characterSet;
    bool enabled = false;
    ISoundIndex* defaultSound = nullptr;
};

}  // namespace town
