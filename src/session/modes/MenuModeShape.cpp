/*
 * Holds the steps that menu modes string together, as static functions without state of their own;
 * what they change belongs to the session, its game, its camera or the HUD passed in. A menu
 * typically opens with OpenMenu, FreezeTown and PushMenuHud, calls StepTown while it is up and
 * ends with CloseMenu, which also ends the frozen picture. Missing services are mostly tolerated
 * by skipping the step, whereas a HUD lacking its expected pulse buttons raises an exception.
 */
#include "session/modes/MenuModeShape.h"

#include <string_view>
#include <utility>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/Engine.h"
#include "platform/services/HelpDesk.h"
#include "platform/services/Network.h"
#include "presentation/KXCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEffectManager.h"
#include "presentation/SoundService.h"
#include "quests/MicroEventManager.h"
#include "services/sync/KXSettings.h"
#include "session/SessionDriver.h"
#include "session/modes/DragFeeding.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// A screen without the named child is left as it is, so optional elements can be listed freely.
void ShowElement(const KXGUIElement& screen, std::string_view name, bool shown) {
    if (std::shared_ptr<KXGUIElement> child = screen.FindChild(name)) child->SetActive(shown);
}

}  // namespace

// The sound service belongs to the game, so without a game the menu works silently.
void MenuModeShape::Play(Session& session, const std::string& sound) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->services.sounds)
        game->services.sounds->Play(session.TheSoundEffectManager, sound);
}

namespace {

// The session's own manager wins and the shared instance is the fallback. Reading and toggling
// both come through here, so they act on the same manager; the result can still be null.
SoundEffectManager* EffectsOf(const Session& session) {
    return session.TheSoundEffectManager ? session.TheSoundEffectManager
                                         : SoundEffectManager::Instance();
}

}  // namespace

bool MenuModeShape::SoundEffectsOn(const Session& session) {
    const SoundEffectManager* effects = EffectsOf(session);
    return effects && effects->Enabled();
}

void MenuModeShape::ToggleSoundEffects(Session& session) {
    if (SoundEffectManager* effects = EffectsOf(session)) effects->ToggleOnOff();
}

// Unlike sound effects, music has no shared fallback: without a manager in the session the switch
// does nothing.
void MenuModeShape::ToggleMusic(Session& session) {
    if (session.musicManager) session.musicManager->ToggleOnOff();
}

void MenuModeShape::HideHud(KXGUIStandardScreen* hud) {
    if (hud) hud->SetActive(false);
}

// Leaves the picture live; freezing it is a separate call to FreezeTown. The camera input switched
// off here is not switched on again by CloseMenu, so the mode that follows has to see to it.
void MenuModeShape::OpenMenu(Session& session) {
    Play(session, "OpenMenu");
    session.PlaySeaflowerAndBubbleScreenSwipeEffect();
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
}

std::shared_ptr<KXGUIStandardScreen> MenuModeShape::PushMenuHud(Session& session,
                                                                std::function<void()> back) {
    // Stands in for the buttons that must do nothing in a menu. The arguments below are told apart
    // by position alone, so moving one would silently give an action to another button.
    const auto nothing = [] {};
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushStandardUI(
        &session, false, nullptr, nothing, nothing, std::move(back), nothing, nullptr,
        Session::DragFeeding::SwitchToFn(session), nullptr, nothing, nothing, nothing, nothing,
        false);
    if (!hud) return nullptr;
    // The HUD is enabled as a whole first, then reduced to its essential elements.
    hud->EnableUI(true);
    hud->SetVisibleNonEssentialElements(false, true);
    return hud;
}

void MenuModeShape::HideHudForMenu(KXGUIStandardScreen& hud) {
    for (const char* name : {"marketplace", "community_event"}) {
        // Null is treated as a fault here, while ShowElement below skips what it cannot find. The
        // names are handled in turn, so "marketplace" is already hidden if "community_event"
        // throws.
        auto* pulse = hud.FindChildAs<KXGUIPulseButton>(name);
        if (!pulse)
            throw InvalidCastException(std::string("The HUD's ") + name +
                                       " is not a KXGUIPulseButton");
        pulse->SetActive(false);
    }
    // In the player's own town the bars, the face and the quest marker stay visible.
    if (!Session::InFriendsGame()) return;
    for (const char* name : {"happyface", "quest_marker", "jj_bar", "money_bar", "special_bar"})
        ShowElement(hud, name, false);
}

// Takes the caller's pointer by reference and empties it, so the mode does not keep a HUD it has
// finished with. With a null HUD the sound and the end of the frozen picture still happen.
void MenuModeShape::CloseMenu(Session& session, std::shared_ptr<KXGUIStandardScreen>& hud) {
    Play(session, "CloseMenu");
    if (hud) hud->SetVisibleNonEssentialElements(true);
    hud.reset();
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
}

void MenuModeShape::FreezeTown(Session& session) {
    if (session.TheCamera) session.TheCamera->TurnOnScreenBuffer();
}

void MenuModeShape::StepTown(Session& session, bool withEvents) {
    // The pointer is copied, so the game stays alive through these updates even if one of them
    // makes the session let go of it.
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game) return;
    if (game->simulation) game->simulation->OnUpdate(session);
    if (!withEvents) return;
    if (game->communityEventManager) game->communityEventManager->OnUpdate(session);
    if (game->microEventManager) {
        // Without a running engine the micro events are given time 0.0.
        const platform::Engine* engine = platform::Engine::Current();
        game->microEventManager->OnUpdate(*game, engine ? engine->time() : 0.0);
    }
}

bool MenuModeShape::HasNetwork() {
    // Whatever is not NotReachable counts as a network, regardless of the kind of connection.
    return platform::Network::InternetReachability() != platform::NetworkReachability::NotReachable;
}

// The note is queued before the state changes, so it is waiting when "ShowingDialog" is entered.
// Without a game or a package manager no note is added, yet the state still changes.
void MenuModeShape::ExplainNoNetwork(Session& session, const std::string& messageKey) {
    Play(session, "Error");
    if (Game* game = session.TheGame().get(); game && game->dialogPackageManager) {
        auto note = std::make_shared<ExplanationDialogInputData>(Language::Get(messageKey),
                                                                 std::string(kComingSoonBeat));
        game->dialogPackageManager->AddDialogInputBatch(*game, {note}, DialogInputData::NO_ID);
    }
    session.ChangeState("ShowingDialog", true);
}

// The count shown is the one the driver already holds, and the request serves to refresh it, so a
// new number may appear only the next time this is called.
void MenuModeShape::ShowHelpDeskBadge(const KXGUIElement& screen) {
    SessionDriver* driver = SessionDriver::Instance;
    if (driver && driver->helpDesk) driver->helpDesk->RequestUnreadMessageCount();
    const int32_t count = driver ? driver->helpDeskUnreadCount : 0;
    // The text is set even when the badge ends up hidden: 3 gives "3" with both elements shown, 0
    // gives "0" with both hidden. Without a driver the count is 0.
    if (auto* label = screen.FindChildAs<KXGUILabel>("red_counter_label"))
        label->SetText(std::to_string(count));
    ShowElement(screen, "red_counter_label", count >= 1);
    ShowElement(screen, "red_counter", count >= 1);
}

// With the tag "A12" and the settings name "hd" the line is "A12 - hd" outside production and
// "A12" in production. Without a player the tag part is empty, which leaves " - hd" or an empty
// line.
std::string MenuModeShape::PlayerLine() {
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    std::string line = player ? player->UserTag() : "";
    if (!KXSettings::CirrantProduction()) {
        const std::string settingsName = CommonUtils::SettingsName();
        if (!settingsName.empty()) line += " - " + settingsName;
    }
    return line;
}

}  // namespace town
