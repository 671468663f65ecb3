/*
 * Gathers a session's managers and services for the GUI, reading them afresh at each call.
 */
#include "presentation/SessionGuiService.h"

#include "gamestate/Game.h"
#include "presentation/SoundEffectManager.h"
#include "session/Session.h"

namespace town {

GuiSessionService::Managers SessionGuiService::ManagersOf(Session& session) {
    Managers managers;
    // The player is chosen outside the game test, so sounds have one even without a game.
    managers.soundEffectMgr = session.TheSoundEffectManager ? session.TheSoundEffectManager
                                                            : SoundEffectManager::Instance();
    // Without a game these three stay as Managers sets them up.
    if (Game* game = session.TheGame().get()) {
        managers.entityMgr = game->entities.get();
        managers.resourceMgr = game->resourceManager.get();
        managers.costumeMgr = game->costumeManager.get();
    }
    return managers;
}

GameServices* SessionGuiService::ServicesOf(Session& session) {
    Game* game = session.TheGame().get();
    // Points into the game itself, so it must not be kept beyond the game's life.
    return game ? &game->services : nullptr;
}

}  // namespace town
