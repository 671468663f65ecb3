// The table of named sprite-sheet animations of one visual.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>

#include "presentation/ULSpriteAnimationSetting.h"

namespace town {

class ULSpriteAnimModel {
  public:
    using AnimationTable = tsl::ordered_map<std::string, std::shared_ptr<ULSpriteAnimationSetting>>;

    ULSpriteAnimModel() = default;
    explicit ULSpriteAnimModel(AnimationTable table) : animationHashtable(std::move(table)) {}
    virtual ~ULSpriteAnimModel() = default;

    bool HasAnimation(const std::string& name) const {
        return animationHashtable.find(name) != animationHashtable.end();
    }
    // "Materials/lod/" + the resource name when the animation draws an atlas frame, else the
    // resource name; none when the animation or its resource name is missing.
    std::optional<std::string> GetMaterialName(const std::string& name) const;

    AnimationTable animationHashtable;

  protected:
    // Files a setting under its name; a name already present is an ArgumentException.
    void AddSetting(std::shared_ptr<ULSpriteAnimationSetting> setting);
};

}  // namespace town
