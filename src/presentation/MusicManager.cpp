/*
 * Builds a track table, then keeps at most one looping audio source playing from it. The factory
 * tries the database sheet first and reads the JSON file when that reports no rows; the
 * constructor takes the finished table and settles the on/off switch from the preferences. Playing
 * a new name swaps the whole scene object, while stopping and resuming act on the source already
 * there. The current name, the scene object and the raw source pointer change together in
 * PlayTrack, so the pointer is valid as long as that object lives.
 */
#include "presentation/MusicManager.h"

#include <exception>
#include <optional>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Preferences.h"

namespace town {

std::string MusicManager::MUSIC_FILE() {
    return MVUtils::GetStreamingAssetsFileInDirectory("Sound", "Music.json");
}

std::unique_ptr<MusicManager> MusicManager::CreateMusicManager() {
    return CreateMusicManager(DatabaseManager::Instance());
}

// The fallback hangs on the sheet having rows, not on what they hold: a sheet with rows but none
// of type "music" gives an empty table and the file is not read.
std::unique_ptr<MusicManager> MusicManager::CreateMusicManager(const DatabaseManager& database) {
    TrackTable tracks;
    if (!database.HasData() || !ReadMusicSheet(database, tracks)) tracks = ReadMusicFile();
    return std::make_unique<MusicManager>(std::move(tracks));
}

bool MusicManager::ReadMusicSheet(const DatabaseManager& database, TrackTable& tracks) {
    static constexpr const char* SHEET = "Sound";
    if (database.GetSheetIndex(SHEET) < 0) {
        MVUtils::WarningLog(std::string("Cannot find database with sheet name: ") + SHEET);
        return false;
    }
    if (database.GetNumRows(SHEET) <= 0) {
        MVUtils::WarningLog(std::string("No rows in sheet name: ") + SHEET);
        return false;
    }
    NumberedRowWalk walk(database, SHEET);
    const int32_t sheet = walk.SheetIndex();
    // A missing column or an empty cell reads as "", so a sheet without a "type" column yields no
    // tracks instead of failing.
    auto text = [&](int32_t row, std::string_view column) -> std::string {
        const int32_t col = walk.Column(column);
        if (col < 0) return "";
        return database.GetStringCell(sheet, row, col).value_or("");
    };
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // Steps with a negative row carry no data to read. Among music rows that repeat a name,
        // the last one wins.
        if (step.row < 0 || text(step.row, "type") != "music") continue;
        tracks[text(step.row, "name")] = text(step.row, "file");
    }
    return true;
}

// Each failure is logged and answered with an empty table, so the manager can still be built;
// PlayTrack then logs every name it is asked for.
MusicManager::TrackTable MusicManager::ReadMusicFile() {
    TrackTable tracks;
    const std::string path = MUSIC_FILE();
    Value table;
    try {
        table = Json::Parse(MVUtils::ReadAllText(path));
    } catch (const std::exception& e) {
        MVUtils::ErrorLog("Cannot read the music table " + path + ": " + e.what());
        return tracks;
    }
    const Value* entries = table.IsDictionary() ? table.AsDictionary()->Find("music") : nullptr;
    if (!entries || !entries->IsList()) {
        MVUtils::ErrorLog("The music table " + path + " has no list \"music\"");
        return tracks;
    }
    for (const Value& entry : entries->AsList()->Items()) {
        if (!entry.IsDictionary()) continue;
        const Value* name = entry.AsDictionary()->Find("name");
        const Value* file = entry.AsDictionary()->Find("file");
        // An entry needs both fields as text; one without them is skipped and the rest still load.
        if (name && name->IsString() && file && file->IsString())
            tracks[name->AsString()] = file->AsString();
    }
    return tracks;
}

// The early return leaves a stored choice untouched. Only a first run writes the default, so later
// runs find the key.
MusicManager::MusicManager(TrackTable table) : tracks(std::move(table)) {
    if (platform::Preferences::HasKey(MUSIC_ENABLED)) {
        enabled = platform::Preferences::GetInt(MUSIC_ENABLED) == 1;
        return;
    }
    enabled = true;
    platform::Preferences::SetInt(MUSIC_ENABLED, 1);
    platform::Preferences::Save();
}

// The audio source hangs on this object, so the music ends with the manager.
MusicManager::~MusicManager() {
    if (currentMusicGo) platform::SceneObject::DestroyImmediate(currentMusicGo.get());
}

void MusicManager::SetEnabled(bool value) {
    enabled = value;
    platform::Preferences::SetInt(MUSIC_ENABLED, value ? 1 : 0);
    platform::Preferences::Save();
}

void MusicManager::PlayTrack(const std::string& trackName) {
    if (!enabled || currentTrackName == trackName) return;
    auto found = tracks.find(trackName);
    // A content fault must not stop the game: the current track (if any) plays on.
    if (found == tracks.end()) {
        MVUtils::ErrorLog("MusicManager: no track named " + trackName + " in the music table");
        return;
    }
    const std::string& file = found->second;
    MVUtils::DebugLog("MusicManager: Playing track(" + trackName + "), file(" + file + ")");
    // The old object goes first so that two tracks never sound together. This leaves currentTrack
    // dangling until it is set again below, so nothing may use it in between.
    if (currentMusicGo) platform::SceneObject::DestroyImmediate(currentMusicGo.get());
    currentMusicGo = platform::SceneObject::Create("CurrentMusicGo");
    auto source = std::make_shared<platform::AudioSource>();
    // Set before the component is attached, so that playback waits for the explicit Play, after
    // the clip and loop are in place.
    source->playOnAwake = false;
    currentMusicGo->AddComponent(source);
    currentTrack = source.get();
    currentTrack->loop = true;
    currentTrack->clip = platform::Resources::Load<platform::AudioClip>(file);
    currentTrack->Play();
    // Recorded last, so a name missing from the table leaves the old one current. StopTrack keeps
    // the name too: after it, PlayTrack with the same name returns early, and PlayCurrentTrack is
    // the way to resume.
    currentTrackName = trackName;
}

// An existing source plays without a look at the switch, so callers check it first as Mute does;
// only the in-game fallback passes through PlayTrack's own check.
void MusicManager::PlayCurrentTrack() {
    if (currentTrack) {
        currentTrack->Play();
        return;
    }
    PlayTrack(IN_GAME_TRACK);
}

void MusicManager::StopTrack() {
    if (currentTrack) currentTrack->Stop();
}

void MusicManager::ToggleOnOff() {
    if (enabled) {
        StopTrack();
        SetEnabled(false);
        return;
    }
    // The switch must be on before playing: with no track yet, the call below ends in PlayTrack,
    // which does nothing while music is off.
    SetEnabled(true);
    PlayCurrentTrack();
}

void MusicManager::Mute(bool setMute) {
    if (!enabled) return;
    if (setMute)
        StopTrack();
    else
        PlayCurrentTrack();
}

}  // namespace town
