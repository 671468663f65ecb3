#include "gui/toolkit/KXGUI.h"

#include "gui/toolkit/KXGUIAtlasButton.h"
#include "gui/toolkit/KXGUIAtlasImage.h"
#include "gui/toolkit/KXGUIButton.h"
#include "gui/toolkit/KXGUIDummyElement.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIImage.h"
#include "gui/toolkit/KXGUILabel.h"
#include "gui/toolkit/KXGUIShadowedLabel.h"
#include "gui/toolkit/LibraryComponents.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

void KXGUI::RegisterComponentTypes() {
    using platform::ComponentRegistry;
    LibraryComponents::Register();
    if (!ComponentRegistry::Find("KXGUIElement"))
        ComponentRegistry::Register<KXGUIElement>("KXGUIElement")
            .Field("SessionActionId", &KXGUIElement::SessionActionId);
    if (!ComponentRegistry::Find("KXGUIDummyElement"))
        ComponentRegistry::Register<KXGUIDummyElement>("KXGUIDummyElement")
            .Field("SessionActionId", &KXGUIElement::SessionActionId);
    if (!ComponentRegistry::Find("KXGUIImage"))
        ComponentRegistry::Register<KXGUIImage>("KXGUIImage");
    if (!ComponentRegistry::Find("KXGUIButton"))
        ComponentRegistry::Register<KXGUIButton>("KXGUIButton")
            .Field("SessionActionId", &KXGUIElement::SessionActionId)
            .Field("unmutable", &KXGUIButton::unmutable)
            .Field("analyticsTag", &KXGUIButton::analyticsTag);
    if (!ComponentRegistry::Find("KXGUIAtlasButton"))
        ComponentRegistry::Register<KXGUIAtlasButton>("KXGUIAtlasButton").Inherit<KXGUIButton>();
    if (!ComponentRegistry::Find("KXGUIAtlasImage"))
        ComponentRegistry::Register<KXGUIAtlasImage>("KXGUIAtlasImage");
    if (!ComponentRegistry::Find("KXGUILabel"))
        ComponentRegistry::Register<KXGUILabel>("KXGUILabel");
    if (!ComponentRegistry::Find("KXGUIShadowedLabel"))
        ComponentRegistry::Register<KXGUIShadowedLabel>("KXGUIShadowedLabel")
            .Field("Shadow", &KXGUIShadowedLabel::Shadow);
}

std::shared_ptr<KXGUIElement> KXGUI::InstantiateTemplate(const std::string& templatePath) {
    RegisterComponentTypes();
    auto found = platform::Resources::Load<platform::ObjectTemplate>(templatePath);
    if (!found) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(found);
    if (!copy) return nullptr;
    return copy->GetComponent<KXGUIElement>();
}

float KXGUI::GetScreenHeight() { return static_cast<float>(platform::Screen::height()); }

void KXGUI::WhitelistElement(KXGUIElement* element) {
    ++whitelistedUI[element];
    if (element) element->MuteButtons(false);
}

void KXGUI::UnWhitelistElement(KXGUIElement* element) {
    auto found = whitelistedUI.find(element);
    if (found == whitelistedUI.end()) return;
    if (--found->second < 1) whitelistedUI.erase(found);
}

bool KXGUI::CheckWhitelisted(KXGUIElement* element) { return whitelistedUI.count(element) > 0; }

void KXGUI::RestoreWhiteList() {
    for (const auto& [element, count] : backUpWhitelistedUI) {
        if (whitelistedUI.count(element)) continue;
        whitelistedUI[element] = count;
        if (element) element->MuteButtons(false);
    }
}

void KXGUI::ResetWhiteList() {
    backUpWhitelistedUI = whitelistedUI;
    for (const auto& [element, count] : whitelistedUI) {
        (void)count;
        if (element) element->MuteButtons(false);
    }
    whitelistedUI.clear();
}

}  // namespace town
