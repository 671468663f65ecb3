// The skeleton instances of one owner, by the resource path of their template.
#pragma once

#include <tsl/ordered_map.h>

#include <string>

#include "platform/engine/SceneObject.h"
#include "presentation/AnimationGroupManager.h"

namespace town {

// Owns the instances it made: they are destroyed with the collection.
class SkeletonCollection {
  public:
    SkeletonCollection() = default;
    SkeletonCollection(const SkeletonCollection&) = delete;
    SkeletonCollection& operator=(const SkeletonCollection&) = delete;
    ~SkeletonCollection();

    // The cached instance; when absent and createIfNotFound, one is made from the downloaded
    // bundles' asset of the key's file name, else from the built-in template at the key. None
    // when there is no template or the key leaves the content root (an error naming it is
    // logged). createdResource tells whether this call made it.
    platform::SceneObjectPtr GetSkeleton(const std::string& key, bool createIfNotFound,
                                         bool& createdResource);
    // Takes the group's model off its cached skeleton, destroys the skeleton and forgets it.
    void Cleanse(const AnimationGroupManager::AnimGroup& animGroup);
    void Cleanse(const std::string& key);

    tsl::ordered_map<std::string, platform::SceneObjectPtr> skeletons;
};

}  // namespace town
