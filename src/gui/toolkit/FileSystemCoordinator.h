// Assets packed in downloaded bundles, each file cached by its packed path for the whole run.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/resources/Asset.h"

namespace town {

class FileSystemCoordinator {
  public:
    static constexpr const char* BundlePaths = "/Contents/Bundles/";
    // Every file of every bundle loaded so far, by its packed path.
    static std::unordered_map<std::string, platform::Asset> sFilePaths;

    // The cached file of that path; else the bundle persistent folder + "/Contents/Bundles/" +
    // fileName + "_Android.bundle" is opened (none, silently, when it does not exist), its main
    // object's FileSystemBundle files are all cached, and the one whose path is fileName is
    // the result. A bad bundle, a main object without the component, or a name that is not a
    // plain file name is logged and gives none.
    static platform::Asset LoadAsset(const std::string& fileName);
};

}  // namespace town
