// What the edit and moving modes ask of the main HUD: its edit form and its hiding.
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/Exception.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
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

void KXUIBuilder::ShowEditModeChildren(KXGUIStandardScreen* hud) {
    if (!hud) return;
    // The edit form keeps the quest button and drops the community event's; either of another
    // kind is a broken HUD template.
    std::shared_ptr<KXGUIElement> quest = hud->FindChild("quest");
    if (quest && !dynamic_cast<KXGUIAtlasButton*>(quest.get()))
        throw InvalidCastException("The HUD's \"quest\" is no KXGUIAtlasButton");
    std::shared_ptr<KXGUIElement> event = hud->FindChild("community_event");
    if (event && !dynamic_cast<KXGUIButton*>(event.get()))
        throw InvalidCastException("The HUD's \"community_event\" is no KXGUIButton");
    if (quest) quest->SetActive(true);
    if (event) event->SetActive(false);
    SetHudChildActive(hud, "editpath_toggle", true);
    if (std::shared_ptr<KXGUIElement> person = hud->FindChild("edit_mode_fish_person")) {
        person->SetActive(true);
        if (auto* image = dynamic_cast<KXGUIAtlasImage*>(person.get()))
            image->SetTextureFromAtlas("EditMode_FishPerson");
    }
}

}  // namespace town
