// What the GUI layer asks of the running session: the game managers dialogs build their lists
// with, the sound player, and the guidance's next pass. Installed at start-up
// (session/LayerHooks.cpp); without them dialogs get no managers and nothing plays.
#pragma once

#include <functional>
#include <string>

namespace town {

class CostumeManager;
class EntityManager;
class ResourceManager;
class Session;
class SoundEffectManager;

struct GUISessionHooks {
    struct Managers {
        EntityManager* entityMgr = nullptr;
        ResourceManager* resourceMgr = nullptr;
        CostumeManager* costumeMgr = nullptr;
        SoundEffectManager* soundEffectMgr = nullptr;
    };

    // The game's entity, resource and costume managers and the session's sound player; none
    // of the game's while the session has no game.
    static inline std::function<Managers(Session&)> ManagersOf;
    // Plays the sound on the player, or on the process-wide one when none is given.
    static inline std::function<void(SoundEffectManager*, const std::string& soundId)> PlaySound;
    // Asks the session's guidance to process its steps on the next frame.
    static inline std::function<void(Session&)> RequestGuidanceProcess;

    static Managers ManagersOfSession(Session* session) {
        return session && ManagersOf ? ManagersOf(*session) : Managers();
    }
    static void Play(SoundEffectManager* player, const std::string& soundId) {
        if (PlaySound) PlaySound(player, soundId);
    }
};

}  // namespace town
