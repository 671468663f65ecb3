// The game's analytics recorder; the resource economy calls record nothing.
#pragma once

#include <cstdint>
#include <string>

namespace town {

class ResourceManager;

class KXAnalytics {
  public:
    virtual ~KXAnalytics() = default;

    // A tagged resource was spent; records nothing.
    virtual void LogResourceEconomySink(const std::string& nameOfResource, int32_t amountOfResource,
                                        int32_t playerLevel);
    // A tagged resource was earned; records nothing.
    virtual void LogResourceEconomySource(const std::string& nameOfResource,
                                          int32_t amountOfResource, int32_t playerLevelBeforeEvent,
                                          int32_t playerLevelPostEvent,
                                          ResourceManager& resourceMgr);
};

}  // namespace town
