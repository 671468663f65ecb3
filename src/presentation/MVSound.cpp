/*
 * Finds and loads the audio clip for a sound in the current language. Init rewrites the stored
 * English name, loads the clip under it and tries the language-free fallback if that fails; Clear
 * lets the clip go, and a later Init loads it again.
 */
#include "presentation/MVSound.h"

#include <utility>

#include "gui/toolkit/localization/Language.h"
#include "platform/engine/resources/Resources.h"

namespace town {

namespace {

struct LanguageFolder {
    LanguageCode language;
    const char* folder;
    const char* suffix;
};

// English and every language not listed use "/EN/" and "_EN".
const LanguageFolder FOLDERS[] = {
    {LanguageCode::DE, "/DE/", "_DE"}, {LanguageCode::ES, "/ES/", "_ES"},
    {LanguageCode::FR, "/FR/", "_FR"}, {LanguageCode::IT, "/IT/", "_IT"},
    {LanguageCode::NL, "/NL/", "_NL"}, {LanguageCode::PT, "/PT/", "_PT"},
    {LanguageCode::RU, "/RU/", "_RU"}, {LanguageCode::LatAm, "/LatAm/", "_LatAm"},
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text would match at every position.
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the search text is
        // not replaced again.
        at += to.size();
    }
    return text;
}

std::shared_ptr<platform::AudioClip> LoadClip(const std::string& path) {
    return platform::Resources::Load<platform::AudioClip>(path);
}

}  // namespace

MVSound::MVSound(std::string fileName, std::optional<std::string> characterName)
    : fileName(std::move(fileName)), characterName(std::move(characterName)) {}

std::string MVSound::LocalizeSoundFilename(const std::string& filename, bool altFile) {
    std::string folder = "/EN/";
    std::string suffix = "_EN";
    const LanguageCode current = Language::CurrentLanguage();
    for (const LanguageFolder& row : FOLDERS) {
        if (row.language == current) {
            folder = row.folder;
            suffix = row.suffix;
        }
    }
    // In German "Voice/EN/hello_EN" becomes "Voice/DE/hello_DE".
    if (!altFile) return ReplaceAll(ReplaceAll(filename, "/EN/", folder), "_EN", suffix);
    // The fallback folder keeps the path separators the language folder had.
    return ReplaceAll(ReplaceAll(filename, folder, "/EXT/"), suffix, "");
}

void MVSound::Init() {
    // Running this again is harmless, as the rewritten name holds no "/EN/" or "_EN" any more.
    if (Language::CurrentLanguage() != LanguageCode::EN)
        fileName = LocalizeSoundFilename(fileName, false);
    if (clip) {
        // A clip that already matches the name by path or by name is kept; another one is released
        // before loading.
        if (clip->path == fileName || clip->name == fileName) return;
        if (!bundleSound) platform::Resources::UnloadAsset(clip);
        clip.reset();
    }
    clip = LoadClip(fileName);
    // If this load fails too, the clip stays null, and the next Init tries both again.
    if (!clip) clip = LoadClip(LocalizeSoundFilename(fileName, true));
    bundleSound = false;
}

void MVSound::Clear() {
    // Unloading needs the clip, so it comes before the reset. Sounds without a character only drop
    // their own reference.
    if (characterName && clip && !bundleSound) platform::Resources::UnloadAsset(clip);
    clip.reset();
}

}  // namespace town
