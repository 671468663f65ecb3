// The animations of one animated sprite, filled from blueprint display-state entries; shared by
// a prototype and all its clones.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Dictionary.h"
#include "presentation/ULSpriteAnimModel.h"

namespace town {

class SpriteAnimationModel : public ULSpriteAnimModel {
  public:
    SpriteAnimationModel() = default;

    // Adds one state entry as an MVSpriteAnimationSetting under its "name"; keys left out keep
    // their defaults. Bad content costs one state, never the load: an entry without "name" or
    // of a name already stored is skipped with an error line (the first entry stays), and a
    // "count" below 1 reads as 1 with a warning.
    void AddAnimationDataWithBlueprint(const DictPtr& entry);
    // An error line, once for this visual, when a sprite is asked for a state that neither the
    // table nor its default state has.
    void ReportMissingState(const std::string& state, const std::string& defaultState);

    // Which visual the table belongs to, as its log lines name it: the display key and the
    // blueprint.
    std::string visualName = "a sprite";

  private:
    int32_t entriesRead_ = 0;
    bool missingStateReported_ = false;
};

}  // namespace town
