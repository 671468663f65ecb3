/*
 * Makes a tab from the shared template and ties it to its bar. The factory instantiates the
 * template, names and places the copy under the bar, then passes the category to the set-up, which
 * fits the icon and registers the tap. A tap travels through the raw parentBar pointer to the
 * bar's TabClick.
 */
#include "gui/toolkit/widgets/KXGUITabButton.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "gui/toolkit/widgets/KXTabCategory.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

std::shared_ptr<KXGUITabButton> KXGUITabButton::CreateTabButton(
    KXGUITabBar* parent, std::shared_ptr<KXTabCategory> category, int32_t index) {
    std::shared_ptr<KXGUIElement> made = KXGUI::InstantiateTemplate(TAB_TEMPLATE);
    auto button = std::dynamic_pointer_cast<KXGUITabButton>(made);
    if (!button) {
        MVUtils::ErrorLog(Value(std::string(TAB_TEMPLATE) + " gives no tab button"));
        // A template that yields some other element is destroyed here, so a failed creation leaves
        // no stray object in the scene.
        if (made && made->sceneObject()) platform::SceneObject::Destroy(made->sceneObject());
        return nullptr;
    }
    // KXTabbing::ClickTab finds the tab by this exact name, so the prefix must match there.
    button->sceneObject()->SetName("tab_" + category->Name().value_or(""));
    button->SetParent(parent);
    button->parentBar = parent;
    // Pixels times 0.01 give local units: with a width of 100, index 2 stands at 2 * (100 - 1) *
    // 0.01 = 1.98.
    const float step = static_cast<float>(index * (button->Width() + GAP_SIZE)) * 0.01f;
    button->tform()->SetLocalPosition(platform::Vector3(step, 0.0f, 0.0f));
    button->SetupCategory(std::move(category));
    return button;
}

void KXGUITabButton::SetupCategory(std::shared_ptr<KXTabCategory> value) {
    category = std::move(value);
    const std::string texture = category ? category->Texture().value_or("") : std::string();
    // The sheets write "n/a" for a category without an icon of its own.
    if (!texture.empty() && texture != "n/a") {
        if (auto icon = std::dynamic_pointer_cast<KXGUIAtlasImage>(FindChild("icon"))) {
            icon->SetTextureFromAtlas(texture);
            icon->ScaleToMaxSize(static_cast<float>(MAX_TAB_ICON_SIZE));
        }
    }
    // Keyed on the button, so a second set-up does not click the bar twice.
    AddClickEvent(ClickListener::Keyed(this, [this] {
        if (parentBar) parentBar->TabClick(this);
    }));
}

}  // namespace town
