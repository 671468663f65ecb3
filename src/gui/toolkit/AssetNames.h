// Names from content or downloads that become file names: one plain name, never a path.
#pragma once

#include <string_view>

namespace town {

class AssetNames {
  public:
    // False (logged "Refused <what> name: " + name) for a name with a separator, a ".." part, a
    // drive or an absolute path; an empty name is no file and also false, without a log.
    static bool IsPlain(std::string_view name, std::string_view what);
};

}  // namespace town
