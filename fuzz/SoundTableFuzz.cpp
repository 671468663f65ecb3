// The sound table file: read into the sound player, or refused with an error line and a silent
// player; every id the file names then gives an entry (its own, or the default "Stash" when
// the file has one), and asking each for a sound ends, sets that name themselves included.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/engine/SceneGraph.h"
#include "platform/services/Preferences.h"
#include "presentation/SoundEffectManager.h"
#include "support/FuzzSupport.h"

namespace {

// The "name" of every object of the file's "sound_effects" list, as the harness reads them.
std::vector<std::string> NamedIds(std::string_view text) {
    std::vector<std::string> ids;
    town::Value table;
    if (!town::Json::TryParse(text, table) || !table.IsDictionary()) return ids;
    const town::Value* list = table.AsDictionary()->Find("sound_effects");
    if (!list || !list->IsList()) return ids;
    for (const town::Value& entry : list->AsList()->Items()) {
        if (!entry.IsDictionary()) continue;
        const town::Value* name = entry.AsDictionary()->Find("name");
        if (name && name->IsString()) ids.push_back(name->AsString());
    }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::SoundEffectManager;
    // The player's audio objects live in the one scene of the process.
    static town::platform::SceneGraph* scene = new town::platform::SceneGraph();
    static const town::DatabaseManager empty;
    town::fuzz::Setup();
    // On, without a preference file written for every input.
    static const bool soundOn =
        town::platform::Preferences::SetInt(SoundEffectManager::SOUND_ENABLED, 1);
    (void)soundOn;
    town::fuzz::WriteScratch("content/StreamingAssets/Sound/SoundEffects.json",
                             std::span(data, size));
    SoundEffectManager::Shutdown();
    SoundEffectManager& player = SoundEffectManager::CreateSoundEffectManager(empty);
    const std::vector<std::string> ids = NamedIds(town::fuzz::Text(data, size));
    town::ISoundIndex* fallback = player.GetSoundIndex("Stash");
    for (const std::string& id : ids) {
        town::ISoundIndex* index = player.GetSoundIndex(id);
        if (!index) {
            town::fuzz::Check(fallback == nullptr,
                              "a named id gives no entry though there is a default");
            continue;
        }
        (void)index->GetNextSound(player);
    }
    player.StartSoundEffectsManager();
    for (const std::string& id : ids) (void)player.PlaySound(id);
    player.Clear();
    SoundEffectManager::Shutdown();
    // A frame would start the player's audio sources and let go of them; none runs here, so
    // the starts run by hand, or every input's sources would stay queued.
    scene->RunStarts();
    return 0;
}
