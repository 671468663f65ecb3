// The builder's save-choice screen: made from its template, pushed and filled.
#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/menus/SaveGameScreen.h"
#include "gui/toolkit/KXGUI.h"

namespace town {

// Makes a new save-choice screen on each call, pushes it and then fills it with the server's and
// the device's side of the choice, returning null without a GUI or a usable template.
std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushSaveGameScreen(Session* session,
                                                                    const SaveGameChoice& c) {
    if (!KXGUI::GetInstance()) return nullptr;
    // Has to come before the template is instantiated, so that its component can be created as a
    // SaveGameScreen.
    SaveGameScreen::RegisterComponentType();
    auto screen = std::dynamic_pointer_cast<SaveGameScreen>(
        KXGUI::InstantiateTemplate(SaveGameScreen::kTemplate));
    // A template of another type fails the cast and ends here too.
    if (!screen) {
        MVUtils::ErrorLog(std::string("Missing template: ") + SaveGameScreen::kTemplate);
        return nullptr;
    }
    screen->session = session;
    PushScreen(screen.get());
    const SaveGameChoice::Side& server = c.server;
    const SaveGameChoice::Side& local = c.local;
    // Matched by position: server fields, local fields, then both actions in that order.
    screen->SetUp(c.message1, c.message3, c.message2, server.title, server.level, server.money,
                  server.jelly, server.other, server.time, server.button, local.title, local.level,
                  local.money, local.jelly, local.other, local.time, local.button, server.action,
                  local.action, session);
    return screen;
}

}  // namespace town
