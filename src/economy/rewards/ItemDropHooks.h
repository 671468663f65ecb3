// What an item drop asks of the layers above the economy, installed at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"

namespace town {

class Game;
class IDisplayController;
class ItemDrop;
class Session;

// Each hook may be empty; an empty hook does nothing (and answers 0 or null).
struct ItemDropHooks {
    // The session's game; null before one is loaded.
    static inline std::function<Game*(Session&)> TheGame;
    // Adds the amount to the session mailbox entry under the key (read by the HUD).
    static inline std::function<void(Session&, const std::string& key, int64_t amount)>
        AddToMailbox;
    // A particle effect shown at the drop's sprite, and its withdrawal.
    static inline std::function<void(Session&, const std::string&, ItemDrop&)> RequestParticles;
    static inline std::function<void(Session&, ItemDrop&)> RemoveParticles;
    // Turns the sprite to face the camera.
    static inline std::function<void(IDisplayController&)> ResetRotation;
    // A debug outline over the drop sprite's hit area, named after the drop.
    static inline std::function<std::shared_ptr<IDisplayController>(IDisplayController&,
                                                                    const std::string& name)>
        MakeDebugSprite;
    // Hands a drop sprite back to the world's pool.
    static inline std::function<void(Session&, const std::shared_ptr<IDisplayController>&)>
        ReleaseDisplayController;
    // The amount label rising from a collected drop, at a screen point counted from the top
    // left; only the play mode shows it.
    static inline std::function<void(Session&, int32_t amount, platform::Vector2 point)> ShowAmount;
    // Blocks (true) or frees (false) every touch on world objects, expansions and the GUI.
    static inline std::function<void(Session&, bool block)> BlockAllTouches;
};

}  // namespace town
