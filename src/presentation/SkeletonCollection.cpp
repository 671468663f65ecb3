// Skeleton instances made on demand and cached by their template's path.
#include "presentation/SkeletonCollection.h"

#include "foundation/OrvelGameResources.h"
#include "foundation/ResourceUtils.h"
#include "gui/toolkit/FileSystemCoordinator.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "presentation/ContentPath.h"

namespace town {

// An instance that something else has already destroyed is skipped, so no instance is destroyed
// twice.
SkeletonCollection::~SkeletonCollection() {
    for (auto& [key, instance] : skeletons) {
        if (instance && !instance->IsDestroyed()) platform::SceneObject::Destroy(instance.get());
    }
}

platform::SceneObjectPtr SkeletonCollection::GetSkeleton(const std::string& key,
                                                         bool createIfNotFound,
                                                         bool& createdResource) {
    createdResource = false;
    // A cached instance is returned before the path check, so a key is checked only when an
    // instance has to be made.
    if (auto it = skeletons.find(key); it != skeletons.end()) return it->second;
    if (!createIfNotFound) return nullptr;
    if (!ContentPath::Accept(key, "a skeleton")) return nullptr;
    platform::SceneObjectPtr instance;
    // Only the file name is looked up in the bundles, so keys that differ just in their directory
    // find the same asset but are still cached as separate instances.
    platform::Asset bundled =
        FileSystemCoordinator::LoadAsset(ResourceUtils::FileNameWithoutPath(key));
    if (auto t = bundled.As<platform::ObjectTemplate>()) {
        instance = platform::Instantiator::Instantiate(t);
    } else {
        instance = OrvelGameResources::SafeCreate(key);
    }
    // A failure is not cached, so the next call with this key tries to load it again.
    if (!instance) return nullptr;
    skeletons.insert({key, instance});
    createdResource = true;
    return instance;
}

void SkeletonCollection::Cleanse(const AnimationGroupManager::AnimGroup& animGroup) {
    auto it = skeletons.find(animGroup.skeletonName);
    if (it == skeletons.end()) return;
    platform::SceneObjectPtr instance = it->second;
    if (instance && animGroup.animModel) {
        if (auto animation = instance->GetComponentInChildren<platform::Animation>(true)) {
            animGroup.animModel->UnapplyAnimationSettings(*animation);
        }
    }
    // The animation settings have to come off while the skeleton still exists, so the destroying
    // overload runs last.
    Cleanse(animGroup.skeletonName);
}

void SkeletonCollection::Cleanse(const std::string& key) {
    auto it = skeletons.find(key);
    if (it == skeletons.end()) return;
    // The pointer is copied out because erase drops the map's own and invalidates the iterator.
    // The entry goes first, so the map never offers an instance that is being destroyed.
    platform::SceneObjectPtr instance = it->second;
    skeletons.erase(it);
    if (instance && !instance->IsDestroyed()) platform::SceneObject::Destroy(instance.get());
}

}  // namespace town
