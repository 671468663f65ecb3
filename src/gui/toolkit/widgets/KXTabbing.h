// What the two tabbed dialogs share: the micro-event hook and the common steps of a switch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/toolkit/EventDispatcher.h"

namespace town {

class KXGUIElement;
class KXGUITabBar;
class KXGUITabButton;
class Session;
class SoundEffectManager;

class KXTabbing {
  public:
    // The state of a running micro event.
    struct MicroEventStatus {
        bool active = false;
        bool completed = false;
    };
    // Installed at start-up (session/LayerHooks.cpp); an empty hook answers none.
    struct Hooks {
        // The running micro event of the did in the session's game; none without a game or
        // when none runs.
        static inline std::function<std::optional<MicroEventStatus>(Session&, int32_t did)>
            RunningMicroEvent;
    };

    // The sound a tab switch plays once the first tab was built.
    static constexpr const char* SWITCH_TAB_SOUND = "SwitchTab";

    // The bar on the dialog's child "tabbar"; null without one.
    static KXGUITabBar* TabBar(KXGUIElement& dialog);
    // The first steps of a switch: the clicked event, the name label's text and, once the
    // first tab was built, the switch sound.
    static void AnnounceTab(KXGUIElement& dialog, EventDispatcher<KXGUITabButton*>& clicked,
                            KXGUITabButton& tab, bool firstTabBuilt, SoundEffectManager* sounds);
    // Clicks the tab "tab_" + name on the bar; the button, or null when there is none.
    static KXGUITabButton* ClickTab(KXGUIElement& dialog, const std::string& tabName);
    // The bar's button of that object name; none without a bar.
    static std::shared_ptr<KXGUIElement> FindTab(KXGUIElement& dialog,
                                                 std::string_view sessionActionId,
                                                 bool includeInactive);
};

}  // namespace town
