/*
 * Holds the steps that both tabbed dialogs take when finding their bar, clicking a tab and
 * announcing a switch. It keeps no state: each dialog passes in its own event, first-tab flag and
 * sound manager, and starts the build itself afterwards.
 */
#include "gui/toolkit/widgets/KXTabbing.h"

#include "gamestate/GameServices.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabCategory.h"
#include "platform/engine/SceneObject.h"

namespace town {

std::optional<KXTabbing::MicroEventStatus> KXTabbing::RunningMicroEvent(Session* session,
                                                                        int32_t did) {
    GameServices* services = GUISessionHooks::ServicesOfSession(session);
    // A session without services gives the same empty answer as an event that is not running.
    if (!services || !services->microEvents) return std::nullopt;
    return services->microEvents->RunningMicroEvent(did);
}

KXGUITabBar* KXTabbing::TabBar(KXGUIElement& dialog) {
    std::shared_ptr<KXGUIElement> child = dialog.FindChild("tabbar");
    if (!child || !child->sceneObject()) return nullptr;
    // The returned pointer does not own the bar; it is good only while the child's object keeps
    // the component.
    return child->sceneObject()->GetComponent<KXGUITabBar>().get();
}

void KXTabbing::AnnounceTab(KXGUIElement& dialog, EventDispatcher<KXGUITabButton*>& clicked,
                            KXGUITabButton& tab, bool firstTabBuilt, SoundEffectManager* sounds) {
    // Listeners run before the label changes, and while the dialog's currentTab is still the old
    // container.
    clicked.FireEvent(&tab);
    if (std::shared_ptr<KXGUIElement> child = dialog.FindChild("name_label")) {
        auto label = child->sceneObject()->GetComponent<KXGUILabel>();
        if (label && tab.category)
            label->SetText(Language::Get(tab.category->Label().value_or("")));
    }
    // The dialogs raise the flag after their first switch, so that one is silent.
    if (firstTabBuilt) GUISessionHooks::Play(sounds, SWITCH_TAB_SOUND);
}

KXGUITabButton* KXTabbing::ClickTab(KXGUIElement& dialog, const std::string& tabName) {
    // The name "shop" looks for the child "tab_shop".
    std::shared_ptr<KXGUIElement> child = dialog.FindChild("tab_" + tabName);
    KXGUITabBar* bar = TabBar(dialog);
    if (!child || !bar) return nullptr;
    auto tab = child->sceneObject()->GetComponent<KXGUITabButton>();
    if (!tab) return nullptr;
    bar->TabClick(tab.get());
    return tab.get();
}

std::shared_ptr<KXGUIElement> KXTabbing::FindTab(KXGUIElement& dialog,
                                                 std::string_view sessionActionId,
                                                 bool includeInactive) {
    KXGUITabBar* bar = TabBar(dialog);
    if (!bar) return nullptr;
    // The id is passed on unchanged, so unlike in ClickTab the caller supplies the full object
    // name, prefix included.
    return bar->FindButton(sessionActionId, includeInactive);
}

}  // namespace town
