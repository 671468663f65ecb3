/*
 * Builds one portrait slot from its prefab and hangs it under a parent element. Create registers
 * the component types, copies the template and passes the copy to Setup, which names, places and
 * textures it. A portrait that cannot be found costs only the icon, not the slot.
 */
#include "gui/screens/levelup/KXGUILevelUpSlot.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

void KXGUILevelUpSlot::RegisterComponentType() {
    // Create comes through here for every slot, so the lookup keeps the class from being
    // registered again.
    if (!platform::ComponentRegistry::Find("KXGUILevelUpSlot"))
        platform::ComponentRegistry::Register<KXGUILevelUpSlot>("KXGUILevelUpSlot");
}

std::shared_ptr<KXGUILevelUpSlot> KXGUILevelUpSlot::Create(Session* session, KXGUIScreen* screen,
                                                           KXGUIElement* parent,
                                                           platform::Vector3 offset,
                                                           const std::string& iconTexture) {
    (void)session;
    (void)screen;
    // Registration comes before the template is loaded and copied, because the copy's components
    // are built from registered classes.
    KXGUI::RegisterComponentTypes();
    RegisterComponentType();
    auto slotTemplate = platform::Resources::Load<platform::ObjectTemplate>(kTemplate);
    if (!slotTemplate) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(slotTemplate);
    std::shared_ptr<KXGUILevelUpSlot> slot =
        copy ? copy->GetComponent<KXGUILevelUpSlot>() : nullptr;
    // A prefab without this component gives null, just as a missing template does, so callers must
    // check the result.
    if (slot) slot->Setup(parent, offset, iconTexture);
    return slot;
}

void KXGUILevelUpSlot::Setup(KXGUIElement* parent, platform::Vector3 offset,
                             const std::string& iconTexture) {
    if (sceneObject()) sceneObject()->SetName("Slot_" + iconTexture);
    SetParent(parent);
    // Set after SetParent, since the offset is meant relative to the new parent.
    if (tform()) tform()->SetLocalPosition(offset);
    auto* icon = FindChildAs<KXGUIAtlasImage>("icon");
    if (!icon) return;
    // A blueprint without a portrait ("n/a" in the sheets) leaves the slot empty rather than
    // failing the whole screen.
    try {
        icon->SetTextureFromAtlas(iconTexture, true, false, true, false, false, 0.0f);
    } catch (const Exception& error) {
        MVUtils::WarningLog(Value("LevelUpSlot: " + error.Message()));
        icon->SetVisible(false);
    }
}

}  // namespace town
