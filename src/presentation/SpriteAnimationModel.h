// The animations of one animated sprite, filled from blueprint display-state entries; shared by
// a prototype and all its clones.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Dictionary.h"
#include "platform/engine/Vector3.h"
#include "presentation/MVSpriteAnimationSetting.h"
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
    // The quad a state gives the sprite, and the node's scale in it; the state must be present
    // (else a KeyNotFoundException).
    bool HasQuadData(const std::string& name) const { return Quad(name).hasQuad; }
    int32_t Width(const std::string& name) const { return Quad(name).width; }
    int32_t Height(const std::string& name) const { return Quad(name).height; }
    platform::Vector3 Scale(const std::string& name) const { return Quad(name).scale; }
    // An error line, once for this visual, when a sprite is asked for a state that neither the
    // table nor its default state has.
    void ReportMissingState(const std::string& state, const std::string& defaultState);

    // Which visual the table belongs to, as its log lines name it: the display key and the
    // blueprint.
    std::string visualName = "a sprite";

  private:
    const MVSpriteAnimationSetting& Quad(const std::string& name) const;

    int32_t entriesRead_ = 0;
    bool missingStateReported_ = false;
};

}  // namespace town
