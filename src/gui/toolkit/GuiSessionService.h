// What GUI dialogs take of the session they are shown in: the game's managers they build their
// lists with, the session's sound player, and the game's services.
#pragma once

namespace town {

class CostumeManager;
class EntityManager;
class ResourceManager;
class Session;
class SoundEffectManager;
struct GameServices;

// Service: ServiceRegistry<GuiSessionService>, since the GUI toolkit holds a session, never a
// game; the session layer answers.
class GuiSessionService {
  public:
    struct Managers {
        EntityManager* entityMgr = nullptr;
        ResourceManager* resourceMgr = nullptr;
        CostumeManager* costumeMgr = nullptr;
        SoundEffectManager* soundEffectMgr = nullptr;
    };

    virtual ~GuiSessionService() = default;

    // The game's entity, resource and costume managers and the session's sound player (the
    // process-wide one when the session has none); none of the game's while it has no game.
    virtual Managers ManagersOf(Session& session) = 0;
    // The services of the session's game; null while it has no game.
    virtual GameServices* ServicesOf(Session& session) = 0;
};

}  // namespace town
