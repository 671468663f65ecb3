#include "presentation/Paperdoll.h"

namespace town {

Paperdoll::Paperdoll(platform::Vector2 center, float width, float height,
                     platform::Vector3 displayScale, bool flippable, PaperdollType dolltype)
    : paperDollType(dolltype),
      quadHitObject(std::make_shared<QuadHitObject>(center, width, height)),
      displayStates(Dictionary::Create()),
      displayScale(displayScale),
      flippable(flippable),
      skeletonGroups(std::make_shared<std::vector<std::string>>()) {}

void Paperdoll::AddDisplayState(const DictPtr& dict) {
    if (!dict) return;
    const Value* name = dict->Find("name");
    if (!name || !name->IsString()) return;
    displayStates->Set(name->AsString(), dict);
}

}  // namespace town
