// The background music: one looping track at a time, chosen by name from the music table.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace town {

class DatabaseManager;

// The table (track name -> clip resource path) comes from the database's sheet "Sound" when it
// has rows, else from "Sound/Music.json" in the streaming assets. The on/off switch is remembered
// in the preference "music_enabled". One manager per session.
class MusicManager {
  public:
    static constexpr const char* MUSIC_ENABLED = "music_enabled";

    // A new manager over the table. An unreadable table is logged and leaves the manager silent.
    static std::unique_ptr<MusicManager> CreateMusicManager();
    // The same, with the table read from this database's sheet "Sound" when it has one.
    static std::unique_ptr<MusicManager> CreateMusicManager(const DatabaseManager& database);
    // The streaming-asset path of the table.
    static std::string MUSIC_FILE();

    // Reads the switch from "music_enabled": absent -> on, and stored; else on exactly at 1.
    explicit MusicManager(std::map<std::string, std::string> tracks);

    bool Enabled() const { return enabled; }
    const std::map<std::string, std::string>& Tracks() const { return tracks; }

  private:
    using TrackTable = std::map<std::string, std::string>;
    // The sheet's "music" rows; none (with the warning) without a sheet with rows.
    static bool ReadMusicSheet(const DatabaseManager& database, TrackTable& tracks);
    static TrackTable ReadMusicFile();

    TrackTable tracks;
    bool enabled = false;
};

}  // namespace town
