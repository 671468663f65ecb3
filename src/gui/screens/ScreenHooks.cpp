#include "gui/screens/ScreenHooks.h"

#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "services/analytics/KXAnalytics.h"
#include "session/Session.h"

namespace town {

namespace {

ResourceManager* ResourcesOf(Session& session) {
    Game* game = session.TheGame().get();
    return game ? game->resourceManager.get() : nullptr;
}

}  // namespace

void InstallScreenHooks() {
    KXGUIRewardWidget::RegisterComponentType();
    KXGUIScreen::LogDialog = [](Session& session, const std::string& dialogName,
                                const std::string& buttonName, double elapsedMs) {
        ResourceManager* resources = ResourcesOf(session);
        const int32_t level = resources ? resources->Query(ResourceManager::LEVEL) : -1;
        if (session.Analytics)
            session.Analytics->LogDialog(dialogName, buttonName, elapsedMs, level);
    };
}

}  // namespace town
