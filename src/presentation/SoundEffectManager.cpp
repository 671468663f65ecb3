/*
 * Builds one table of sounds by id and plays them through a fixed pool of audio sources. The table
 * is read once, when the single player is made: a sheet row is turned into the same kind of
 * dictionary the JSON file holds, and AddEntry passes either to SoundIndexFactory. PlaySound looks
 * up the id, takes an idle source, asks the entry for a sound, loads its clip if needed and
 * refuses a line whose character is still speaking. StartSoundEffectsManager or a setter has to
 * switch the player on first, because it starts disabled.
 */
#include "presentation/SoundEffectManager.h"

#include <cmath>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/Preferences.h"

namespace town {

std::string SoundEffectManager::SOUND_FILE() {
    return MVUtils::GetStreamingAssetsFileInDirectory("Sound", "SoundEffects.json");
}

SoundEffectManager& SoundEffectManager::CreateSoundEffectManager() {
    return CreateSoundEffectManager(DatabaseManager::Instance());
}

SoundEffectManager& SoundEffectManager::CreateSoundEffectManager(const DatabaseManager& database) {
    // Once a player exists the database argument is ignored; a new table takes effect only after
    // Shutdown.
    if (soundEffectManager) return *soundEffectManager;
    std::optional<SoundTable> sheet;
    if (database.HasData()) sheet = ReadSoundSheet(database);
    // The file is read only when the sheet gave no table at all. A sheet that has rows but no
    // usable sound still yields an empty table, and that table is used.
    soundEffectManager.reset(new SoundEffectManager(sheet ? std::move(*sheet) : ReadSoundFile()));
    return *soundEffectManager;
}

void SoundEffectManager::Shutdown() { soundEffectManager.reset(); }

void SoundEffectManager::AddEntry(SoundTable& sounds, const DictPtr& entry) {
    std::unique_ptr<ISoundIndex> index = SoundIndexFactory::FromDict(entry);
    if (!index) return;
    const std::string key = index->Key();
    // try_emplace leaves an existing entry alone, so a later duplicate is discarded when index
    // goes out of scope.
    sounds.try_emplace(key, std::move(index));
}

std::optional<SoundEffectManager::SoundTable> SoundEffectManager::ReadSoundSheet(
    const DatabaseManager& database) {
    static constexpr const char* SHEET = "Sound";
    if (database.GetSheetIndex(SHEET) < 0) {
        MVUtils::WarningLog(std::string("Cannot find database with sheet name: ") + SHEET);
        return std::nullopt;
    }
    if (database.GetNumRows(SHEET) <= 0) {
        MVUtils::WarningLog(std::string("No rows in sheet name: ") + SHEET);
        return std::nullopt;
    }
    NumberedRowWalk walk(database, SHEET);
    const int32_t sheet = walk.SheetIndex();
    // A cell that is missing, empty or "n/a" is absent.
    auto text = [&](int32_t row, int32_t col) -> std::optional<std::string> {
        // A negative column means the sheet lacks it, so a missing optional column reads like an
        // empty cell.
        if (col < 0) return std::nullopt;
        std::optional<std::string> cell = database.GetStringCell(sheet, row, col);
        if (!cell || cell->empty() || *cell == "n/a") return std::nullopt;
        return cell;
    };
    const int32_t typeColumn = walk.Column("type");
    const int32_t nameColumn = walk.Column("name");
    const int32_t fileColumn = walk.Column("file");
    const int32_t characterColumn = walk.Column("character");
    const int32_t setCountColumn = walk.Column("set sounds");

    SoundTable sounds;
    int32_t setCount = -1;
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        if (step.row < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": no row for id " + std::to_string(step.id));
            continue;
        }
        const int32_t row = step.row;
        // The number of set columns is taken once, from the first row found, whatever that row's
        // type. With 3 there, "set sound 1" to "set sound 3" are read for the later rows too;
        // without a value it is 0 and no row has a set.
        if (setCount < 0) {
            DatabaseManager::Cell count =
                setCountColumn < 0 ? nullptr : database.GetCell(sheet, row, setCountColumn, true);
            setCount = count ? count->valueAsInt() : 0;
        }
        if (text(row, typeColumn) != "sound_effects") continue;
        DictPtr entry = Dictionary::Create();
        entry->Set("name", Value(text(row, nameColumn).value_or("")));
        if (auto file = text(row, fileColumn)) entry->Set("file", *file);
        if (auto character = text(row, characterColumn)) entry->Set("character", *character);
        ListPtr set = List::Create();
        for (int32_t n = 1; n <= setCount; ++n) {
            std::optional<std::string> id =
                text(row, walk.Column("set sound " + std::to_string(n)));
            // The first gap ends the set: with ids in columns 1 and 3 but none in 2, only the
            // first is kept.
            if (!id) break;
            set->Add(*id);
        }
        // An empty set is left out because the factory counts the key's presence: a row with a
        // file and an empty "set" would be rejected as having two sources.
        if (set->Count() > 0) entry->Set("set", set);
        AddEntry(sounds, entry);
    }
    return sounds;
}

// Each failure to read the file as a whole returns an empty table, so the player is still made and
// then finds no id.
SoundEffectManager::SoundTable SoundEffectManager::ReadSoundFile() {
    SoundTable sounds;
    const std::string path = SOUND_FILE();
    MVUtils::DebugLog("Loading " + path + "...");
    Value table;
    try {
        table = Json::Parse(MVUtils::ReadAllText(path));
    } catch (const std::exception& e) {
        MVUtils::ErrorLog("Cannot read the sound table " + path + ": " + e.what());
        return sounds;
    }
    // Anything but a list there (a patch's typo) is as unreadable as text that is no JSON.
    const Value* entries =
        table.IsDictionary() ? table.AsDictionary()->Find("sound_effects") : nullptr;
    if (!entries || !entries->IsList()) {
        MVUtils::ErrorLog("The sound table " + path + " has no list \"sound_effects\"");
        return sounds;
    }
    int32_t n = 0;
    for (const Value& entry : entries->AsList()->Items()) {
        // Counted before the kind check, so the logged number is the entry's position in the list,
        // starting at 1, even after skipped items.
        ++n;
        if (!entry.IsDictionary()) continue;
        // An entry with a field of the wrong kind is skipped alone, like a row a loader cannot
        // read.
        try {
            AddEntry(sounds, entry.AsDictionary());
        } catch (const Exception& e) {
            MVUtils::ErrorLog("The sound table " + path + " has an unreadable entry " +
                              std::to_string(n) + ": " + e.what());
        }
    }
    return sounds;
}

SoundEffectManager::SoundEffectManager(SoundTable table) : sounds(std::move(table)) {
    for (int32_t i = 0; i < POOL_SIZE; ++i) {
        // The counter is static and is not reset by Shutdown: the first player names its objects 0
        // to 31, the next one starts at 32.
        auto object =
            platform::SceneObject::Create("AudioSource_" + std::to_string(sAudioSourceID++));
        auto source = std::make_shared<platform::AudioSource>();
        source->playOnAwake = false;
        object->AddComponent(source);
        audioObjects.push_back(object);
        audioSourcePool.push_back(source);
    }
    auto stash = sounds.find("Stash");
    // Borrowed from the table, which owns the entry. It stays valid because no entry is removed
    // while the manager lives.
    defaultSound = stash != sounds.end() ? stash->second.get() : nullptr;
}

SoundEffectManager::~SoundEffectManager() {
    for (auto& source : audioSourcePool) source->Stop();
    for (auto& object : audioObjects) platform::SceneObject::DestroyImmediate(object.get());
}

void SoundEffectManager::StartSoundEffectsManager() {
    // Without a stored preference the switch goes on and is written at once, so the next start
    // finds a value.
    if (!platform::Preferences::HasKey(SOUND_ENABLED)) {
        SetEnabled(true);
        return;
    }
    enabled = platform::Preferences::GetInt(SOUND_ENABLED) == 1;
}

void SoundEffectManager::SetEnabled(bool value) {
    enabled = value;
    platform::Preferences::SetInt(SOUND_ENABLED, value ? 1 : 0);
    platform::Preferences::Save();
}

ISoundIndex* SoundEffectManager::GetSoundIndex(const std::string& key) {
    auto found = sounds.find(key);
    if (found != sounds.end()) return found->second.get();
    MVUtils::ErrorLog("Could not find sound effect with key " + key);
    // Sets resolve their ids here and so get the default sound for an unknown one. PlaySound does
    // its own lookup and plays nothing instead.
    return defaultSound;
}

platform::AudioSource* SoundEffectManager::GetAudioSource() {
    for (auto& source : audioSourcePool) {
        // Nothing is reserved: the source counts as free until it is started, so two calls with no
        // play between them return the same one.
        if (!source->isPlaying()) return source.get();
    }
    return nullptr;
}

bool SoundEffectManager::Speaking(const std::string& character) const {
    auto line = characterSet.find(character);
    // Entries of characterSet are not removed when a line ends, so both tests are needed. The pool
    // may since have given the same player to another sound, which would be playing a different
    // clip.
    return line != characterSet.end() && line->second.player->isPlaying() &&
           line->second.player->clip == line->second.clip;
}

platform::AudioSource* SoundEffectManager::PlaySound(const std::string& soundId,
                                                     float delaySeconds) {
    if (soundId.empty() || !enabled) return nullptr;
    auto found = sounds.find(soundId);
    if (found == sounds.end()) {
        MVUtils::WarningLog("Cannot find sound effect: " + soundId);
        return nullptr;
    }
    // Tested after the lookup, so "Silence" needs an entry in the table to pass without the
    // unknown-id warning.
    if (soundId == "Silence") {
        MVUtils::DebugLog("Playing silence");
        return nullptr;
    }
    platform::AudioSource* player = GetAudioSource();
    if (!player) {
        MVUtils::WarningLog("SoundEffectManager - no audio sources available");
        return nullptr;
    }
    player->sceneObject()->SetName(soundId);
    MVSound* sound = found->second->GetNextSound(*this);
    if (!sound) return nullptr;
    // Clips load on first use, and again here after Clear has dropped them.
    if (!sound->Clip()) sound->Init();
    if (!sound->Clip()) {
        MVUtils::WarningLog("Sound clip " + soundId +
                            " did not initialize properly (Clip should not be null).\nFilename=" +
                            sound->FileName());
        return nullptr;
    }
    if (const auto& character = sound->CharacterName()) {
        // The factory lower-cases character names, so "Anna" and "anna" count as one speaker. The
        // test comes before the new line is recorded, which would otherwise replace the one still
        // playing.
        if (Speaking(*character)) {
            MVUtils::DebugLog("Character already has VO: " + soundId);
            return nullptr;
        }
        characterSet[*character] = Line{player, sound->Clip()};
        player->sceneObject()->SetName(*character);
    }
    player->clip = sound->Clip();
    player->SetVolume(1.0f);
    // The delay is measured in whole samples of the clip. At 44100 Hz, 0.5 s is 22050 samples and
    // is delayed, while 0.00001 s is 0.441, rounds down to 0 and plays at once, as a negative
    // delay does.
    const double samples = std::floor(sound->Clip()->frequency * static_cast<double>(delaySeconds));
    if (samples <= 0)
        player->Play();
    else
        player->PlayDelayed(delaySeconds);
    return player;
}

void SoundEffectManager::Clear() {
    for (auto& [key, index] : sounds) index->Clear();
}

void SoundEffectManager::InitAudio() {
    for (auto& [key, index] : sounds) index->Init();
}

}  // namespace town
