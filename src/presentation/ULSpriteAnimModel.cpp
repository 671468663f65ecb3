/*
 * Files animation settings by name and answers lookups in two ways: At throws for a missing entry,
 * while GetMaterialName returns nothing.
 */
#include "presentation/ULSpriteAnimModel.h"

#include "foundation/Exception.h"

namespace town {

ULSpriteAnimModel::ULSpriteAnimModel(
    const std::vector<std::shared_ptr<ULSpriteAnimationSetting>>& settings) {
    for (const std::shared_ptr<ULSpriteAnimationSetting>& setting : settings) AddSetting(setting);
}

void ULSpriteAnimModel::AddSetting(std::shared_ptr<ULSpriteAnimationSetting> setting) {
    if (!setting->animName) throw ArgumentException("An animation without a name cannot be filed.");
    // Copied because the setting is moved away below, while the message for a duplicate still
    // needs its name.
    const std::string name = *setting->animName;
    if (!animationHashtable.emplace(name, std::move(setting)).second)
        throw ArgumentException("An item with the same key has already been added. Key: " + name);
}

const ULSpriteAnimationSetting& ULSpriteAnimModel::At(const std::string& name) const {
    auto found = animationHashtable.find(name);
    // An entry holding a null setting is treated like a missing one, so the reference returned is
    // always to a real setting.
    if (found == animationHashtable.end() || !found->second)
        throw KeyNotFoundException("The given key '" + name +
                                   "' was not present in the dictionary.");
    return *found->second;
}

// Doesn't go through At, since the controller's SetupSprite may ask before any animation has been
// applied and expects an empty answer then.
std::optional<std::string> ULSpriteAnimModel::GetMaterialName(const std::string& name) const {
    auto found = animationHashtable.find(name);
    if (found == animationHashtable.end() || !found->second || !found->second->resourceName)
        return std::nullopt;
    const ULSpriteAnimationSetting& setting = *found->second;
    return setting.texture ? "Materials/lod/" + *setting.resourceName : *setting.resourceName;
}

}  // namespace town
