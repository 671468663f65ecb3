// The animations of one animated sprite, filled from blueprint display-state entries; shared by
// a prototype and all its clones.
#pragma once

#include "foundation/Dictionary.h"
#include "presentation/ULSpriteAnimModel.h"

namespace town {

class SpriteAnimationModel : public ULSpriteAnimModel {
  public:
    SpriteAnimationModel() = default;

    // Adds one state entry as an MVSpriteAnimationSetting under its "name"; keys left out keep
    // their defaults. A repeated name is an ArgumentException, a missing "name" a
    // KeyNotFoundException.
    void AddAnimationDataWithBlueprint(const DictPtr& entry);
};

}  // namespace town
