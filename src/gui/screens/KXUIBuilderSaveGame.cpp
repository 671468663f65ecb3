// The builder's save-choice screen: made from its template, pushed and filled.
#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/SaveGameScreen.h"
#include "gui/toolkit/KXGUI.h"

namespace town {

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushSaveGameScreen(Session* session,
                                                                    const SaveGameChoice& c) {
    if (!KXGUI::GetInstance()) return nullptr;
    SaveGameScreen::RegisterComponentType();
    auto screen = std::dynamic_pointer_cast<SaveGameScreen>(
        KXGUI::InstantiateTemplate(SaveGameScreen::kTemplate));
    if (!screen) {
        MVUtils::ErrorLog(std::string("Missing template: ") + SaveGameScreen::kTemplate);
        return nullptr;
    }
    screen->session = session;
    PushScreen(screen.get());
    screen->SetUp(c.message1, c.message3, c.message2, c.serverTitle, c.serverLevel, c.serverMoney,
                  c.serverJelly, c.serverOther, c.serverTime, c.serverButton, c.localTitle,
                  c.localLevel, c.localMoney, c.localJelly, c.localOther, c.localTime,
                  c.localButton, c.serverAction, c.localAction, session);
    return screen;
}

}  // namespace town
