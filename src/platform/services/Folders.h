// The data folders of the app: content (application data), streaming assets, resources, persistent.
#pragma once

#include <cstdint>
#include <string>

namespace town::platform {

// Paths are kept without a trailing slash. Setting the content folder moves the streaming-assets
// and resources folders under it unless they were set on their own.
class Folders {
  public:
    // The application data folder, which is the content folder.
    static std::string ApplicationDataPath();
    static std::string StreamingAssetsPath();
    static std::string ResourcesRoot();
    static std::string PersistentDataPath();
    // Changes whenever the persistent folder is set or reset, so that what was worked out from
    // it can be checked each frame without copying the path.
    static uint64_t PersistentDataPathVersion();

    static void SetContentFolder(const std::string& path);
    static void SetStreamingAssetsPath(const std::string& path);
    static void SetResourcesRoot(const std::string& path);
    static void SetPersistentDataPath(const std::string& path);
    // Back to no folders set (empty paths).
    static void Reset();
};

}  // namespace town::platform
