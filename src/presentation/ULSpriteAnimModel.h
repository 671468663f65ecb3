// The table of named sprite-sheet animations of one visual.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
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

    AnimationTable animationHashtable;

  protected:
    // Files a setting under its name; a name already present is an ArgumentException.
    void AddSetting(std::shared_ptr<ULSpriteAnimationSetting> setting);
};

}  // namespace town
