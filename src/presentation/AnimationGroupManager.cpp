// Display entries filed into animation groups by their "group".
#include "presentation/AnimationGroupManager.h"

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "presentation/SkeletonCollection.h"

namespace town {

void AnimationGroupManager::AddDisplayStateWithBlueprint(const DictPtr& dict) {
    if (!dict || !dict->ContainsKey("animation_resource") || !dict->ContainsKey("name")) return;
    // A name that is not text is converted, so the exception below can still say which entry is
    // wrong.
    const Value& name = dict->Get("name");
    const std::string state = name.IsString() ? name.AsString() : name.ToString();
    const Value* skeleton = dict->Find("skeleton");
    const Value* group = dict->Find("group");
    if (!skeleton || !skeleton->IsString() || !group || !group->IsString()) {
        throw FormatException("Display state '" + state +
                              "' needs a text \"skeleton\" and \"group\"");
    }
    auto it = animationGroups.find(group->AsString());
    if (it == animationGroups.end()) {
        // Only an entry that opens a group sets its skeleton. If the first entry of group "a"
        // names "s1" and a later one names "s2", both are filed in one model and the group keeps
        // "s1".
        AnimGroup added{skeleton->AsString(), std::make_shared<SkeletonAnimationModel>()};
        it = animationGroups.insert({group->AsString(), std::move(added)}).first;
    }
    // The iterator of an ordered_map gives only const access through the arrow, so changing a
    // value goes through value().
    it.value().animModel->AddAnimationDataWithBlueprint(dict);
}

AnimationGroupManager::AnimGroup* AnimationGroupManager::FindAnimGroup(const std::string& state) {
    for (auto it = animationGroups.begin(); it != animationGroups.end(); ++it) {
        if (it->second.animModel && it->second.animModel->HasAnimation(state)) return &it.value();
    }
    return nullptr;
}

const AnimationGroupManager::AnimGroup* AnimationGroupManager::FindAnimGroup(
    const std::string& state) const {
    // The cast is sound because the other overload only reads the map, and its result becomes
    // const again on return.
    return const_cast<AnimationGroupManager*>(this)->FindAnimGroup(state);
}

void AnimationGroupManager::ApplyToGroups(const ApplyDelegate& apply) {
    // The callback may change a group's contents but must not add or remove groups, which could
    // invalidate the iterator of this loop.
    for (auto it = animationGroups.begin(); it != animationGroups.end(); ++it) apply(it.value());
}

void AnimationGroupManager::CleanseAnimations(SkeletonCollection& skeletons) {
    for (const auto& [name, group] : animationGroups) skeletons.Cleanse(group);
}

}  // namespace town
