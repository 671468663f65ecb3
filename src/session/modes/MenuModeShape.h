// What the menu modes (options, help, age gate, credits, debug) share: their entry and exit, the
// town kept running underneath, the no-network notice and the help desk's badge.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"

namespace town {

class KXGUIElement;
class KXGUIScreen;
class KXGUIStandardScreen;

class MenuModeShape {
  public:
    // The sound id the no-network notice beats with.
    static constexpr const char* kComingSoonBeat = "Cancel";

    // "OpenMenu", the flower-and-bubble wipe and the camera's input off.
    static void OpenMenu(Session& session);
    // The main HUD behind a menu: the back action on its settings button, the goods drag-out of
    // the drag-feeding mode, nothing on every other button; activated, its non-essential elements
    // and the goods widget hidden. Null without a HUD template.
    static std::shared_ptr<KXGUIStandardScreen> PushMenuHud(Session& session,
                                                            std::function<void()> back);
    // Hides the HUD's pulse buttons "marketplace" and "community_event" and, in a friend's town,
    // the bars, the face and the quest marker. A pulse button of another type is a content fault:
    // an InvalidCastException.
    static void HideHudForMenu(KXGUIStandardScreen& hud);
    // "CloseMenu", the HUD's non-essential elements shown again, the HUD forgotten and the frozen
    // picture ended.
    static void CloseMenu(Session& session, std::shared_ptr<KXGUIStandardScreen>& hud);
    // The frozen town picture behind the menu.
    static void FreezeTown(Session& session);
    // The town simulation, then the community events and the micro events.
    static void StepTown(Session& session, bool withEvents);

    // Whether the device reaches the internet.
    static bool HasNetwork();
    // "Error", one explanation record with the message, "ShowingDialog".
    static void ExplainNoNetwork(Session& session, const std::string& messageKey);

    // Asks the help desk to report its unread count and shows the count the driver holds now in
    // "red_counter_label"; below 1 the label and "red_counter" are hidden.
    static void ShowHelpDeskBadge(const KXGUIElement& screen);
    // The backend user tag, and outside production " - " and the quality settings' name when
    // there is one.
    static std::string PlayerLine();

    // The stored sound-effect and music switches of the session's players.
    static bool SoundEffectsOn(const Session& session);
    static void ToggleSoundEffects(Session& session);
    static void ToggleMusic(Session& session);
    // Hides the whole HUD; nothing for none.
    static void HideHud(KXGUIStandardScreen* hud);

    // The sound through the session's game.
    static void Play(Session& session, const std::string& sound);
};

}  // namespace town
