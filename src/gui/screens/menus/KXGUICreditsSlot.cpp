#include "gui/screens/menus/KXGUICreditsSlot.h"

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUICreditsSlot::RegisterComponentType() {
    if (platform::ComponentRegistry::Find("KXGUICreditsSlot")) return;
    platform::ComponentRegistry::Register<KXGUICreditsSlot>("KXGUICreditsSlot")
        .Inherit<KXGUIElement>();
}

void KXGUICreditsSlot::Setup(Session* /*session*/, KXGUIScreen* /*screen*/, KXGUIElement* parent,
                             platform::Vector3 offset) {
    SetParent(parent);
    tform()->SetLocalPosition(offset);
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::Make(const char* templatePath,
                                                         const char* name) {
    RegisterComponentType();
    auto slot =
        std::dynamic_pointer_cast<KXGUICreditsSlot>(KXGUI::InstantiateTemplate(templatePath));
    if (!slot) return nullptr;
    slot->sceneObject()->SetName(name);
    slot->SetActive(false);
    if (GUIMainView* view = GUIMainView::GetInstance()) slot->SetTransformParent(view->transform());
    return slot;
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::MakeCreditsSlot() {
    return Make(kTemplate, "CreditsSlot");
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::MakeCreditsSlot1() {
    return Make(kTemplate1, "CreditsSlot1");
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::MakeCreditsSlot2() {
    return Make(kTemplate2, "CreditsSlot2");
}

}  // namespace town
