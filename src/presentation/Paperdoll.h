// The skinned, animated display controller of characters and skinned buildings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/IDisplayController.h"
#include "presentation/QuadHitObject.h"

namespace town {

class Paperdoll : public IDisplayController {
  public:
    enum class PaperdollType : int32_t { Character = 0, Building = 1, Other = 2 };

    // A prototype: hit rectangle of that centre and size, the display scale, whether it may be
    // mirrored, and the doll type.
    Paperdoll(platform::Vector2 center, float width, float height, platform::Vector3 displayScale,
              bool flippable, PaperdollType dolltype);

    // Files the entry under its "name" in the state table shared with the clones; an entry
    // without a text "name" is ignored and a repeated name replaces the earlier entry.
    void AddDisplayState(const DictPtr& dict) override;
    bool isPerspectiveInArt() const override { return isPerspectiveInArt_; }
    void SetIsPerspectiveInArt(bool value) override { isPerspectiveInArt_ = value; }
    std::shared_ptr<QuadHitObject> HitObject() const override { return quadHitObject; }

    PaperdollType paperDollType = PaperdollType::Other;
    std::optional<std::string> HitMeshName;
    bool SeparateTap = false;
    std::shared_ptr<QuadHitObject> quadHitObject;
    // State name -> state entry, until the animation groups sort them.
    DictPtr displayStates;
    std::string defaultDisplayState = "default";
    platform::Vector3 displayScale{1.0f, 1.0f, 1.0f};
    bool flippable = true;
    bool displayVisible = true;
    platform::Color displayColor = platform::Color::white;
    float displayAlpha = 1.0f;
    int32_t levelOfDetail = 0;

  private:
    bool isPerspectiveInArt_ = false;
};

}  // namespace town
