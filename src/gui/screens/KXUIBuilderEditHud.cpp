// What the edit and moving modes ask of the main HUD: its edit form and its hiding.
#include <memory>
#include <string_view>
#include <utility>

#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "session/Session.h"

namespace town {

std::shared_ptr<KXGUIStandardScreen> KXUIBuilder::MakeAndPushEditHud(
    Session* session, GuiEventHandler guiEventHandler, ClickHandler inventoryClickHandler,
    ClickHandler optionsHandler, ClickHandler editClickHandler, ClickHandler pavingClickHandler) {
    std::shared_ptr<KXGUIStandardScreen> hud = MakeAndPushStandardUI(
        session, true, std::move(guiEventHandler), nullptr, std::move(inventoryClickHandler),
        std::move(optionsHandler), std::move(editClickHandler), std::move(pavingClickHandler),
        nullptr, nullptr, [] {}, [] {}, nullptr, nullptr, true);
    // The HUD is one cached screen: a dialog that interrupted the move (a sale's confirmation)
    // turned it off, and the edit form comes back shown, as the play form does.
    if (hud) hud->EnableUI(true);
    return hud;
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::HudScreen(
    const std::shared_ptr<KXGUIStandardScreen>& hud) {
    return hud;
}

void KXUIBuilder::EnableHudFullHiding(KXGUIScreen* hud, bool enabled) {
    if (auto* standard = dynamic_cast<KXGUIStandardScreen*>(hud))
        standard->EnableFullHiding(enabled);
}

void KXUIBuilder::EnableHudUI(KXGUIStandardScreen* hud, bool enable) {
    if (hud) hud->EnableUI(enable);
}

void KXUIBuilder::PostStandardScreen(Session* session,
                                     const std::shared_ptr<KXGUIStandardScreen>& hud) {
    if (session && hud) session->AddAsyncResponse("standard_screen", Value::FromObject(hud), false);
}

void KXUIBuilder::SetHudChildActive(KXGUIStandardScreen* hud, std::string_view child, bool active) {
    if (!hud) return;
    if (std::shared_ptr<KXGUIElement> found = hud->FindChild(child)) found->SetActive(active);
}

}  // namespace town
