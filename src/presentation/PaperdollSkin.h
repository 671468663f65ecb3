// One costume skin of a skinned doll: its skeleton swaps and the props it hangs on bones.
#pragma once

#include <tsl/ordered_map.h>

#include <optional>
#include <string>
#include <vector>

namespace town {

class PaperdollSkin {
  public:
    using TextMap = tsl::ordered_map<std::string, std::string>;

    PaperdollSkin() = default;

    std::optional<std::string> name;
    // The first skeleton pair: the skeleton replaced and its replacement; none without one.
    std::optional<std::string> skeletonKey;
    std::optional<std::string> skeletonReplacement;
    std::vector<TextMap> propData;
    TextMap skeletons;
};

}  // namespace town
