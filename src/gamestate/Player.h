// The local player profile: its id and its cache folder in the persistent data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace town {

class Player {
  public:
    explicit Player(std::string playerId);

    // The path of the file name in the player's cache folder (persistent data folder + player
    // id). Null when the id or the name would leave the persistent data folder, or that folder is
    // not known yet.
    std::optional<std::string> CacheFile(std::string_view name) const;

  private:
    std::string playerId;
};

}  // namespace town
