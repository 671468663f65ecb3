/*
 * Binds a label to the text sprite on its own object during Awake and repeats text set through
 * Text(const std::string&) on the shadow label, if there is one.
 */
#include "gui/toolkit/widgets/KXGUIShadowedLabel.h"

#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "platform/engine/SceneObject.h"

namespace town {

void KXGUIShadowedLabel::Awake() {
    if (platform::SceneObject* object = sceneObject()) {
        auto text = object->GetComponent<ZNTextSprite>();
        if (text) SetSprite(text);
        StartText(text.get());
    }
    KXGUIImage::Awake();
}

void KXGUIShadowedLabel::Text(const std::string& value) {
    KXGUILabel::Text(value);
    if (Shadow) Shadow->SetText(value);
}

}  // namespace town
