// The player's cached game for a log dump.
#include "foundation/Base64.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"

namespace town {

// A null player, no cache path or a missing file gives nullopt without a log line; a
// std::exception from reading, zipping or encoding is logged and gives nullopt too.
std::optional<std::string> MVUtils::GetGameJsonFile(const Player* p) {
    try {
        if (!p) return std::nullopt;
        std::optional<std::string> path = p->CacheFile("game.json");
        if (!path || !FileIsExists(*path)) return std::nullopt;
        return Base64::Encode(Zip(ReadAllText(*path)));
    } catch (const std::exception& e) {
        ErrorLog(std::string("GetGameJsonFile: Error: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace town
