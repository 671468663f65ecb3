#include "gamestate/Player.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"

namespace town {

Player::Player(std::string playerId) : playerId(std::move(playerId)) {}

std::optional<std::string> Player::CacheFile(std::string_view name) const {
    const std::string& root = MVUtils::ApplicationPersistentDataPath;
    if (root.empty() || playerId.empty() || name.empty()) return std::nullopt;
    // The id comes from the backend and the name from callers: both stay inside the folder.
    return platform::FileSystem::JoinInside(root, playerId + "/" + std::string(name));
}

}  // namespace town
