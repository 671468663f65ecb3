#include "presentation/SoundEffectManager.h"

#include <cmath>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/Preferences.h"

namespace town {

std::string SoundEffectManager::SOUND_FILE() {
    return MVUtils::GetStreamingAssetsFileInDirectory("Sound", "SoundEffects.json");
}

SoundEffectManager& SoundEffectManager::CreateSoundEffectManager() {
    if (!soundEffectManager) soundEffectManager.reset(new SoundEffectManager(ReadSoundFile()));
    return *soundEffectManager;
}

void SoundEffectManager::Shutdown() { soundEffectManager.reset(); }

std::map<std::string, std::unique_ptr<ISoundIndex>> SoundEffectManager::ReadSoundFile() {
    std::map<std::string, std::unique_ptr<ISoundIndex>> sounds;
    const std::string path = SOUND_FILE();
    MVUtils::DebugLog("Loading " + path + "...");
    Value table;
    try {
        table = Json::Parse(MVUtils::ReadAllText(path));
    } catch (const std::exception& e) {
        MVUtils::ErrorLog("Cannot read the sound table " + path + ": " + e.what());
        return sounds;
    }
    if (!table.IsDictionary() || !table.AsDictionary()->ContainsKey("sound_effects")) {
        MVUtils::ErrorLog("The sound table " + path + " has no list \"sound_effects\"");
        return sounds;
    }
    for (const Value& entry :
         *MVUtils::LoadList(table.AsDictionary(), "sound_effects", ListKind::Any)) {
        if (!entry.IsDictionary()) continue;
        std::unique_ptr<ISoundIndex> index = SoundIndexFactory::FromDict(entry.AsDictionary());
        if (!index) continue;
        const std::string key = index->Key();
        sounds.try_emplace(key, std::move(index));
    }
    return sounds;
}

SoundEffectManager::SoundEffectManager(std::map<std::string, std::unique_ptr<ISoundIndex>> table)
    : sounds(std::move(table)) {
    for (int32_t i = 0; i < POOL_SIZE; ++i) {
        auto object =
            platform::SceneObject::Create("AudioSource_" + std::to_string(sAudioSourceID++));
        auto source = std::make_shared<platform::AudioSource>();
        source->playOnAwake = false;
        object->AddComponent(source);
        audioObjects.push_back(object);
        audioSourcePool.push_back(source);
    }
    auto stash = sounds.find("Stash");
    defaultSound = stash != sounds.end() ? stash->second.get() : nullptr;
}

SoundEffectManager::~SoundEffectManager() {
    for (auto& source : audioSourcePool) source->Stop();
    for (auto& object : audioObjects) platform::SceneObject::DestroyImmediate(object.get());
}

void SoundEffectManager::StartSoundEffectsManager() {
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
    return defaultSound;
}

platform::AudioSource* SoundEffectManager::GetAudioSource() {
    for (auto& source : audioSourcePool) {
        if (!source->isPlaying()) return source.get();
    }
    return nullptr;
}

bool SoundEffectManager::Speaking(const std::string& character) const {
    auto line = characterSet.find(character);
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
    if (!sound->Clip()) sound->Init();
    if (!sound->Clip()) {
        MVUtils::WarningLog("Sound clip " + soundId +
                            " did not initialize properly (Clip should not be null).\nFilename=" +
                            sound->FileName());
        return nullptr;
    }
    if (const auto& character = sound->CharacterName()) {
        if (Speaking(*character)) {
            MVUtils::DebugLog("Character already has VO: " + soundId);
            return nullptr;
        }
        characterSet[*character] = Line{player, sound->Clip()};
        player->sceneObject()->SetName(*character);
    }
    player->clip = sound->Clip();
    player->SetVolume(1.0f);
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
