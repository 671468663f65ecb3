// What the treasure manager asks of the session, which sits beside the economy: installed at
// start-up by session/LayerHooks.cpp. Without them no posted chest is taken and every town counts
// as the player's own. The spawners post and find their game through the behaviour and item-drop
// hooks.
#pragma once

#include <functional>
#include <string>

#include "foundation/Value.h"

namespace town {

class Session;

struct TreasureSessionHooks {
    // Takes the value posted under the key out of the mailbox; null when none.
    static inline std::function<Value(Session&, const std::string& key)> Take;
    // True while the session shows the shared friend town.
    static inline std::function<bool(Session&)> InFriendsGame;
};

}  // namespace town
