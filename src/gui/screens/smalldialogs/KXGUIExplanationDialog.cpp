/*
 * Sets the message and the portrait first and wraps the message last, since the wrap works on the
 * text already in the label. Each child is optional: a missing label does not stop the portrait
 * from showing.
 */
#include "gui/screens/smalldialogs/KXGUIExplanationDialog.h"

#include <exception>

#include "foundation/MVUtils.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace town {

void KXGUIExplanationDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIExplanationDialog>("KXGUIExplanationDialog");
}

void KXGUIExplanationDialog::Setup(const std::string& message) {
    auto* label = FindChildAs<KXGUILabel>("dialog_label");
    if (label) label->SetText(Language::Get(message));
    if (auto* portrait = FindChildAs<KXGUIAtlasImage>("character_icon"))
        portrait->SetTextureFromAtlas(kPortrait, true, false, true, false, false, 0.0f);
    auto* boundary = FindChildAs<KXGUIAtlasImage>("dialog_label_boundary");
    // Wrapping needs both the label and the boundary; without either, the message stays as it was
    // set.
    if (!label || !boundary) return;
    try {
        label->AdjustText(boundary);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    }
}

}  // namespace town
