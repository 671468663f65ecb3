/*
 * Builds a row of tab buttons from categories and tracks which one is selected. SetupCategories
 * replaces the buttons and clears the selection without firing TabChangeEvent. A click by index is
 * resolved to a button and handed to the pointer overload, which swaps the frames found in
 * OnEnable and then tells the listeners.
 */
#include "gui/toolkit/widgets/KXGUITabBar.h"

#include <optional>

#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabCategory.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "platform/engine/SceneObject.h"

namespace town {

namespace {

// Whether a category tied to a micro event has no tab now.
bool HiddenByMicroEvent(const KXTabCategory& category, Session* session) {
    // A negative id marks a category that is not tied to an event, so it is shown.
    if (category.MicroEventDID() < 0) return false;
    std::optional<KXTabbing::MicroEventStatus> status;
    if (session && KXTabbing::Hooks::RunningMicroEvent)
        status = KXTabbing::Hooks::RunningMicroEvent(*session, category.MicroEventDID());
    // No session, hook or status hides the tab just as an inactive event does.
    if (!status || !status->active) return true;
    return category.MicroEventOnly() && status->completed;
}

}  // namespace

void KXGUITabBar::SetupCategories(const Categories& categories, Session* session) {
    for (const auto& button : buttons) {
        // At once, so a lookup by tab name right after meets only the new buttons.
        if (button && button->sceneObject())
            platform::SceneObject::DestroyImmediate(button->sceneObject());
    }
    buttons.clear();
    // A destroyed button can no longer be the selection.
    selected = nullptr;
    for (const auto& [name, category] : categories) {
        if (!category || HiddenByMicroEvent(*category, session)) continue;
        // The index is the number of buttons so far, so skipped categories leave no gap: if the
        // second of three is hidden, the others get 0 and 1, matching TabClick(int32_t).
        auto button =
            KXGUITabButton::CreateTabButton(this, category, static_cast<int32_t>(buttons.size()));
        if (button) buttons.push_back(button);
    }
}

void KXGUITabBar::TabClick(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(buttons.size())) return;
    TabClick(buttons[static_cast<size_t>(index)].get());
}

void KXGUITabBar::TabClick(KXGUITabButton* button) {
    if (!button || button == selected.get()) return;
    if (selected) {
        selected->SetTextureFromFound(foundOffMat);
        selected->Selected(false);
    }
    // Set before the event fires, so listeners that read selected see the new button.
    selected = std::static_pointer_cast<KXGUITabButton>(button->shared_from_this());
    button->SetTextureFromFound(foundOnMat);
    button->Selected(true);
    TabChangeEvent.FireEvent(button);
}

std::shared_ptr<KXGUITabButton> KXGUITabBar::FindButton(std::string_view name,
                                                        bool includeInactive) const {
    for (const auto& button : buttons) {
        if (!button || button->name() != name) continue;
        // An inactive match doesn't end the search; a later active button of the same name can
        // still be returned.
        if (includeInactive || button->IsActive()) return button;
    }
    return nullptr;
}

void KXGUITabBar::OnEnable() {
    if (GUIView* view = View()) {
        if (ZNTextureLibrary* library = view->Library()) {
            foundOnMat = library->FindSpriteMaterial(onTexture);
            foundOffMat = library->FindSpriteMaterial(offTexture);
        }
    }
    KXGUIElement::OnEnable();
}

void KXGUITabBar::Start() {
    // With no buttons made yet, TabClick(0) fails its range check and nothing is selected.
    if (scrollRegion)
        scrollRegion->ReadyEvent.AddListener(
            EventDispatcher<>::ListenerType::Keyed(this, [this] { TabClick(0); }));
}

}  // namespace town
