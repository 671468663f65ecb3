// What the treasure spawners ask of the session, which sits beside the economy: installed at
// start-up by session/LayerHooks.cpp. Without them a spawner has no game and posts nothing.
#pragma once

#include <functional>
#include <string>

#include "foundation/Value.h"

namespace town {

class Game;
class Session;

struct TreasureSessionHooks {
    // Posts the value under the key to the session's mailbox; safe from any thread.
    static inline std::function<void(Session&, const std::string& key, Value value)> Post;
    // Takes the value posted under the key out of the mailbox; null when none.
    static inline std::function<Value(Session&, const std::string& key)> Take;
    // The session's game; null before one is loaded.
    static inline std::function<Game*(Session&)> TheGame;
    // True while the session shows the shared friend town.
    static inline std::function<bool(Session&)> InFriendsGame;
};

}  // namespace town
