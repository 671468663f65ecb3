/*
 * Turns one dictionary of the sound table into an entry that can hand out a sound.
 * SoundIndexFactory checks that the entry names exactly one source and picks the class for it: one
 * clip, several clips or other ids. Single sounds and arrays own their clips and return pointers
 * into themselves, while a set owns none and goes back through the manager's table on each pick,
 * possibly through further sets.
 */
#include "presentation/SoundIndex.h"

#include <algorithm>
#include <cctype>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/services/Random.h"
#include "presentation/SoundEffectManager.h"

namespace town {

namespace {

// The texts of a "files" or "set" list; none when the key holds anything else or an empty list.
std::optional<std::vector<std::string>> TextList(const DictPtr& data, std::string_view key) {
    const Value& value = data->Get(key);
    if (!value.IsList()) return std::nullopt;
    std::vector<std::string> texts;
    for (const Value& item : value.AsList()->Items()) {
        // One item that is not a text rejects the whole list, not just that item.
        if (!item.IsString()) return std::nullopt;
        texts.push_back(item.AsString());
    }
    if (texts.empty()) return std::nullopt;
    return texts;
}

// An index in [0, count), each with equal chance.
size_t Pick(size_t count) {
    // count has to be at least 1; TextList refuses empty lists, so entries made by the factory
    // meet this.
    return static_cast<size_t>(platform::Random::Shared().Next(0, static_cast<int32_t>(count)));
}

}  // namespace

SingleSound::SingleSound(std::string key, int32_t maxInstances, std::string file,
                         std::optional<std::string> character)
    : BaseSoundIndex(std::move(key), maxInstances), sound(std::move(file), std::move(character)) {}

SoundArray::SoundArray(std::string key, int32_t maxInstances, const std::vector<std::string>& files,
                       const std::optional<std::string>& character)
    : BaseSoundIndex(std::move(key), maxInstances) {
    // The vector does not grow after construction, so the pointers GetNextSound returns stay valid
    // as long as the entry.
    sounds.reserve(files.size());
    for (const std::string& file : files) sounds.emplace_back(file, character);
}

MVSound* SoundArray::GetNextSound(SoundEffectManager&) { return &sounds[Pick(sounds.size())]; }

void SoundArray::Clear() {
    for (MVSound& sound : sounds) sound.Clear();
}

void SoundArray::Init() {
    for (MVSound& sound : sounds) sound.Init();
}

// The ids are not checked here but looked up at each pick, so a set may name entries that come
// later in the table.
SoundSet::SoundSet(std::string key, int32_t maxInstances, std::vector<std::string> keys)
    : BaseSoundIndex(std::move(key), maxInstances), keys(std::move(keys)) {}

MVSound* SoundSet::GetNextSound(SoundEffectManager& sfxMgr) {
    // depth is shared by all sets and counts the picks now open. A set naming only itself passes
    // at depths 0 to 63; the 65th call sees 64 and returns null, and unwinding brings depth back
    // to 0.
    if (depth >= MAX_SET_DEPTH) {
        MVUtils::ErrorLog("Sound set " + Key() + " names itself through its sets");
        return nullptr;
    }
    ISoundIndex* index = sfxMgr.GetSoundIndex(keys[Pick(keys.size())]);
    if (!index) return nullptr;
    ++depth;
    MVSound* sound = index->GetNextSound(sfxMgr);
    --depth;
    return sound;
}

std::unique_ptr<ISoundIndex> SoundIndexFactory::FromDict(const DictPtr& data) {
    const std::string name = MVUtils::TryLoadString(data, "name").value_or("");
    const std::optional<std::string> file = MVUtils::TryLoadString(data, "file");
    std::optional<std::string> character = MVUtils::TryLoadString(data, "character");
    if (character) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        std::transform(character->begin(), character->end(), character->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    const bool hasFiles = data->ContainsKey("files");
    const bool hasSet = data->ContainsKey("set");
    const int32_t maxInstances = MVUtils::LoadInt(data, "max_instances", 5);
    // Presence counts, not content: "file" with an empty "set" makes 2 and is refused, as is an
    // entry with none of the three.
    if (int(file.has_value()) + int(hasFiles) + int(hasSet) != 1) {
        MVUtils::DebugLog("There is a problem with this entry...");
        MVUtils::ErrorLog("Sound file must contain exactly 1 of 'file' 'files' or 'set' keys.");
        return nullptr;
    }
    // character is moved from only on this returning path, so the array below still gets it whole.
    if (file) return std::make_unique<SingleSound>(name, maxInstances, *file, std::move(character));
    const char* key = hasFiles ? "files" : "set";
    const std::optional<std::vector<std::string>> texts = TextList(data, key);
    if (!texts) {
        MVUtils::ErrorLog("Sound " + name + ": \"" + key + "\" must be a non-empty list of texts");
        return nullptr;
    }
    if (hasFiles) return std::make_unique<SoundArray>(name, maxInstances, *texts, character);
    // A set takes no character; the entry it picks brings its own.
    return std::make_unique<SoundSet>(name, maxInstances, *texts);
}

}  // namespace town
