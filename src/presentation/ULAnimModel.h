// An animation model: the play settings of each display state by name, applied to skeletons.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>

#include "presentation/ULAnimModelInterface.h"
#include "presentation/ULAnimationSetting.h"

namespace town {

class ULAnimModel : public ULAnimModelInterface {
  public:
    using SettingsMap = tsl::ordered_map<std::string, std::shared_ptr<ULAnimationSetting>>;

    ULAnimModel() = default;
    explicit ULAnimModel(SettingsMap animationHashtable);

    bool HasAnimation(const std::string& animName) const override;
    // Always none: the clips come from the settings' templates.
    std::shared_ptr<platform::AnimationClip> AnimClip(const std::string& animName) const override;
    // These throw KeyNotFoundException for a name the model does not hold.
    platform::AnimationBlendMode AnimBlendMode(const std::string& animName) const override;
    platform::WrapMode AnimWrapMode(const std::string& animName) const override;
    platform::PlayMode AnimPlayMode(const std::string& animName) const override;
    int32_t AnimLayer(const std::string& animName) const override;
    // For each state: the clip of the setting's template (a copy of its own for the component,
    // so events set up on it reach only that skeleton), added under the state's name with the
    // setting's blend mode, wrap mode and layer. A missing template, a template without an
    // animation component, or a resource path that leaves the content root skips the state
    // with a logged line; the other states are still applied.
    void ApplyAnimationSettings(platform::Animation& targetAnimation) override;
    // Removes the clip of every state name the component holds.
    void UnapplyAnimationSettings(platform::Animation& targetAnimation) override;

    // Adds a setting under a name; a name already held is refused (false, logged).
    bool AddAnimationSetting(const std::string& key, std::shared_ptr<ULAnimationSetting> setting);

    SettingsMap animationHashtable;

  protected:
    // The setting of the name; KeyNotFoundException when absent.
    const ULAnimationSetting& Setting(const std::string& animName) const;
};

}  // namespace town
