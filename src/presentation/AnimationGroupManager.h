// Sorts a skinned doll's display states into animation groups, one per skeleton template.
#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/Value.h"
#include "presentation/SkeletonAnimationModel.h"

namespace town {

class SkeletonCollection;

// Belongs to a prototype doll and is shared by its clones.
class AnimationGroupManager {
  public:
    struct AnimGroup {
        // The group's skeleton template, from the first entry that named the group.
        std::string skeletonName;
        std::shared_ptr<SkeletonAnimationModel> animModel;
    };
    using ApplyDelegate = std::function<void(AnimGroup&)>;

    // Files one display entry: an entry without "animation_resource" or "name" is ignored; one
    // without "skeleton" or "group" throws FormatException naming the state.
    void AddDisplayStateWithBlueprint(const DictPtr& dict);
    // The first group, in group order, whose model holds the state; null when none does.
    AnimGroup* FindAnimGroup(const std::string& state);
    const AnimGroup* FindAnimGroup(const std::string& state) const;
    void ApplyToGroups(const ApplyDelegate& apply);
    // Every group's skeleton out of the collection.
    void CleanseAnimations(SkeletonCollection& skeletons);

    // In the order the groups were first named; the values stay where they are as groups are
    // added.
    tsl::ordered_map<std::string, AnimGroup> animationGroups;
};

}  // namespace town
