#include "presentation/Paperdoll.h"

namespace town {

Paperdoll::Paperdoll(platform::Vector2 center, float width, float height,
                     platform::Vector3 displayScale, bool flippable, PaperdollType dolltype)
    : paperDollType(dolltype),
      quadHitObject(std::make_shared<QuadHitObject>(center, width, height)),
      displayStates(Dictionary::Create()),
      displayScale(displayScale),
      flippable(flippable),
      skeletonGroups(std::make_shared<std::vector<std::string>>()),
      stateGroups(std::make_shared<tsl::ordered_map<std::string, size_t>>()),
      groupNames(std::make_shared<std::vector<std::string>>()) {}

void Paperdoll::AddDisplayState(const DictPtr& dict) {
    if (!dict) return;
    const Value* name = dict->Find("name");
    if (!name || !name->IsString()) return;
    displayStates->Set(name->AsString(), dict);
    // A group keeps the skeleton of its first entry; an entry without a group is grouped by
    // its skeleton.
    const Value* skeleton = dict->Find("skeleton");
    const Value* group = dict->Find("group");
    const bool named = skeleton && skeleton->IsString();
    if (!(group && group->IsString()) && !named) return;
    const std::string groupName =
        group && group->IsString() ? group->AsString() : skeleton->AsString();
    size_t index = 0;
    while (index < groupNames->size() && (*groupNames)[index] != groupName) ++index;
    if (index == groupNames->size()) {
        if (!named) return;
        groupNames->push_back(groupName);
        skeletonGroups->push_back(skeleton->AsString());
    }
    stateGroups->insert_or_assign(name->AsString(), index);
}

}  // namespace town
