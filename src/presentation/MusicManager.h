// The background music: one looping track at a time, chosen by name from the music table.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/SceneObject.h"

namespace town {
namespace platform {
class AudioSource;
}

class DatabaseManager;

// The table (track name -> clip resource path) comes from the database's sheet "Sound" when it
// has rows, else from "Sound/Music.json" in the streaming assets. The on/off switch is remembered
// in the preference "music_enabled". One manager per session. The current track plays on the
// audio source of the scene object "CurrentMusicGo"; stopping keeps that object so the same track
// can resume from its start.
class MusicManager {
  public:
    static constexpr const char* MUSIC_ENABLED = "music_enabled";
    // The track the play, edit and store modes start.
    static constexpr const char* IN_GAME_TRACK = "InGame";

    // A new manager over the table. An unreadable table is logged and leaves the manager silent.
    static std::unique_ptr<MusicManager> CreateMusicManager();
    // The same, with the table read from this database's sheet "Sound" when it has one.
    static std::unique_ptr<MusicManager> CreateMusicManager(const DatabaseManager& database);
    // The streaming-asset path of the table.
    static std::string MUSIC_FILE();

    // Reads the switch from "music_enabled": absent -> on, and stored; else on exactly at 1.
    explicit MusicManager(std::map<std::string, std::string> tracks);
    ~MusicManager();
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    bool Enabled() const { return enabled; }
    // Stores the switch in "music_enabled" and saves the preferences; the track is left as it is.
    void SetEnabled(bool value);
    const std::map<std::string, std::string>& Tracks() const { return tracks; }
    // The name of the track last started; none before the first.
    const std::optional<std::string>& CurrentTrackName() const { return currentTrackName; }

    // Starts the named track looping, replacing the current one. Nothing while music is off or
    // when it is the current track. A name missing from the table is logged and changes nothing.
    void PlayTrack(const std::string& trackName);
    // Starts the current track again from its start; with none, the in-game track.
    void PlayCurrentTrack();
    // Stops the current track; it stays current.
    void StopTrack();
    // On: stops the track and turns off. Off: turns on and plays the current track.
    void ToggleOnOff();
    // While music is on: muting stops the track, unmuting plays it again.
    void Mute(bool setMute);

  private:
    using TrackTable = std::map<std::string, std::string>;
    // The sheet's "music" rows; none (with the warning) without a sheet with rows.
    static bool ReadMusicSheet(const DatabaseManager& database, TrackTable& tracks);
    static TrackTable ReadMusicFile();

    TrackTable tracks;
    platform::SceneObjectPtr currentMusicGo;
    // The audio source on currentMusicGo.
    platform::AudioSource* currentTrack = nullptr;
    bool enabled = false;
    std::optional<std::string> currentTrackName;
};

}  // namespace town
