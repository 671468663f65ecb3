/*
 * Makes an amount label from a prefab, fills and places it, then starts its slide.
 */
#include "session/modes/Playing.h"

#include <memory>
#include <string>

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUISlidingLabel.h"
#include "platform/engine/Color32.h"

namespace town {

void Session::Playing::DisappearingResourceAmount(platform::Vector2 screenPosition,
                                                  int32_t amount) {
    std::shared_ptr<KXGUIElement> made =
        KXGUI::InstantiateTemplate("Prefabs/GUI/Widgets/DisappearingResourceAmount");
    // A null template and an element of another type both give null here, and no label appears.
    auto* label = dynamic_cast<KXGUISlidingLabel*>(made.get());
    if (label == nullptr) return;
    label->SetText("+" + std::to_string(amount));
    label->SetScreenPosition(screenPosition);
    if (ZNSprite* sprite = label->sprite()) sprite->SetColor(platform::Color32(80, 40, 0, 255));
    // Screen y grows downwards, so the offset of -50 moves the label up.
    label->AnimatedSliding(platform::Vector2(0.0f, -50.0f), 0.0f, 1.0f, true, nullptr);
}

}  // namespace town
