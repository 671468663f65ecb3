// One collectible movie: its did, names, file and picture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class MovieInfo {
  public:
    // "did" through MVUtils::LoadInt; "name", "collect_name", "description", "movie" and
    // "texture" must be present, each a text or null.
    explicit MovieInfo(const DictPtr& dict);

    int32_t Did() const { return identity; }
    const std::optional<std::string>& Name() const { return name; }
    const std::optional<std::string>& CollectName() const { return collectName; }
    const std::optional<std::string>& Description() const { return description; }
    const std::optional<std::string>& MovieFile() const { return moviefile; }
    const std::optional<std::string>& MovieInfoTexture() const { return texture; }

  private:
    int32_t identity = 0;
    std::optional<std::string> name;
    std::optional<std::string> collectName;
    std::optional<std::string> description;
    std::optional<std::string> moviefile;
    std::optional<std::string> texture;
};

using MovieInfoPtr = std::shared_ptr<const MovieInfo>;

}  // namespace town
