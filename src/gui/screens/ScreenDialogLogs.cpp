/*
 * Passes a dialog's button name and elapsed time to the session's analytics, adding the player's
 * level.
 */
#include "gui/screens/ScreenDialogLogs.h"

#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "services/analytics/KXAnalytics.h"
#include "session/Session.h"

namespace town {

void ScreenDialogLogs::LogDialog(Session& session, const std::string& dialogName,
                                 const std::string& buttonName, double elapsedMs) {
    Game* game = session.TheGame().get();
    ResourceManager* resources = game ? game->resourceManager.get() : nullptr;
    // -1 stands for a level that could not be read, without a game or a resource manager; the
    // dialog is still logged.
    const int32_t level = resources ? resources->Query(ResourceManager::LEVEL) : -1;
    if (session.Analytics) session.Analytics->LogDialog(dialogName, buttonName, elapsedMs, level);
}

}  // namespace town
