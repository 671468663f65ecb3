// The component on a downloaded bundle's main object: the bundle's files and their paths.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/resources/Asset.h"

namespace town {

class FileSystemBundle : public platform::Component {
  public:
    // Parallel: the i-th path names the i-th asset.
    std::vector<platform::Asset> fileObjects;
    std::vector<std::string> filePaths;

    // Makes the type known to templates (once).
    static void RegisterComponentType();
};

}  // namespace town
