/*
 * Setup looks up its children by name on each call and keeps no pointers, so it needs no earlier
 * step to find them. Parts the template lacks are passed over, and the button and icon are
 * switched both ways, so a second Setup replaces the state left by the first.
 */
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"

#include <memory>

#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIFoundItemScreen::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIFoundItemScreen"))
        platform::ComponentRegistry::Register<KXGUIFoundItemScreen>("KXGUIFoundItemScreen");
}

void KXGUIFoundItemScreen::SetParent(KXGUIElement* element) { SetTransformParent(element); }

void KXGUIFoundItemScreen::Setup(const std::string& title, const std::string& message,
                                 const std::optional<std::string>& texture, bool useExtraButton,
                                 const std::string& extraButtonText) {
    auto write = [this](const char* child, const std::string& text) {
        if (auto label = std::dynamic_pointer_cast<KXGUILabel>(FindChild(child)))
            label->SetText(Language::Get(text));
    };
    if (std::shared_ptr<KXGUIElement> extra = FindChild("extra_button")) {
        extra->SetActive(useExtraButton);
        // The label is written only when the button shows; otherwise the extra text is ignored.
        if (useExtraButton) write("extra_label", extraButtonText);
    }
    write("title", title);
    write("message_label", message);
    if (auto icon = std::dynamic_pointer_cast<KXGUIAtlasImage>(FindChild("icon"))) {
        if (texture) {
            // An earlier Setup without a texture may have hidden the icon, so it is made visible
            // again here.
            icon->SetVisible(true);
            // Resized to fit the image the template gives.
            icon->SetTextureFromAtlas(*texture, true, false, true, false, false, 0.0f);
        } else {
            icon->SetVisible(false);
        }
    }
}

}  // namespace town
