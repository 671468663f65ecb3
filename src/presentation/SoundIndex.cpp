#include "presentation/SoundIndex.h"

#include <algorithm>
#include <cctype>

#include "foundation/MVUtils.h"

namespace town {

SingleSound::SingleSound(std::string key, int32_t maxInstances, std::string file,
                         std::optional<std::string> character)
    : BaseSoundIndex(std::move(key), maxInstances), sound(std::move(file), std::move(character)) {}

std::unique_ptr<ISoundIndex> SoundIndexFactory::FromDict(const DictPtr& data) {
    const std::optional<std::string> name = MVUtils::TryLoadString(data, "name");
    const std::optional<std::string> file = MVUtils::TryLoadString(data, "file");
    std::optional<std::string> character = MVUtils::TryLoadString(data, "character");
    if (character) {
        std::transform(character->begin(), character->end(), character->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    const bool files = data->ContainsKey("files");
    const bool set = data->ContainsKey("set");
    const int32_t maxInstances = MVUtils::LoadInt(data, "max_instances", 5);
    if (int(file.has_value()) + int(files) + int(set) != 1) {
        MVUtils::DebugLog("There is a problem with this entry...");
        MVUtils::ErrorLog("Sound file must contain exactly 1 of 'file' 'files' or 'set' keys.");
        return nullptr;
    }
    if (!file) {
        MVUtils::WarningLog("Sound " + name.value_or("") +
                            ": only single-file sounds are played so far; entry skipped");
        return nullptr;
    }
    return std::make_unique<SingleSound>(name.value_or(""), maxInstances, *file,
                                         std::move(character));
}

}  // namespace town
