/*
 * Runs the options menu. OnEnter remembers the session, opens the menu with its HUD and gives the
 * dialog an action for each button; wrappers pass the static actions the session of the latest
 * entry. Those that need the network check it first and explain its absence instead of acting. The
 * HUD is kept in the session's properties, where ShowCredits and OnLeave find it.
 */
#include "session/modes/Options.h"

#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/services/AdService.h"
#include "platform/services/UrlOpener.h"
#include "services/social/KXFacebookManager.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/KXSettings.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MenuModeShape.h"

namespace town {

namespace {

constexpr const char* kNeedNetwork = "!!ERROR_NEED_NETWORK_TITLE";

// A missing manager counts as logged out, so the label and the button's action then both take the
// login side.
bool FacebookLoggedIn() {
    KXFacebookManager* facebook = KXFacebookManager::Instance();
    return facebook && facebook->FacebookLoggedIn();
}

void PopBack() {
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
}

}  // namespace

void Session::Options::Back(Session& session) {
    session.ChangeState("Playing", true);
    // Takes an entry off the Android back stack besides changing the mode; without a current
    // AndroidBack nothing is popped.
    PopBack();
}

void Session::Options::MoreKesto(Session& session) {
    if (!MenuModeShape::HasNetwork()) {
        // Returns before the "Accept" sound, so a tap without network is answered by the
        // explanation alone.
        MenuModeShape::ExplainNoNetwork(session, "!!ERROR_MORE_KESTO_MESSAGE");
        return;
    }
    MenuModeShape::Play(session, "Accept");
    if (session.playHavenController)
        session.playHavenController->RequestContent(PlayHavenController::MORE_KESTO_PLACEMENT);
    else
        platform::AdService::RecordMilestone(PlayHavenController::MORE_KESTO_PLACEMENT);
}

void Session::Options::ToggleSFX(Session& session) {
    // The tap is heard either way: before switching off, after switching on.
    if (MenuModeShape::SoundEffectsOn(session)) {
        MenuModeShape::Play(session, "Accept");
        MenuModeShape::ToggleSoundEffects(session);
    } else {
        MenuModeShape::ToggleSoundEffects(session);
        MenuModeShape::Play(session, "Accept");
    }
}

void Session::Options::ToggleMusic(Session& session) {
    MenuModeShape::Play(session, "Accept");
    MenuModeShape::ToggleMusic(session);
}

void Session::Options::ShowCredits(Session& session) {
    MenuModeShape::Play(session, "tutorial_arrow");
    // The HUD is hidden only in the friends game, and before the mode change, while this menu is
    // still the current mode.
    if (InFriendsGame()) MenuModeShape::HideHud(session.properties->optionsHud.get());
    session.ChangeState("Credits", true);
}

void Session::Options::OpenLegalPage(Session& session, const std::string& address) {
    if (!MenuModeShape::HasNetwork()) {
        MenuModeShape::ExplainNoNetwork(session, kNeedNetwork);
        return;
    }
    MenuModeShape::Play(session, "Accept");
    platform::UrlOpener::OpenURL(address);
}

void Session::Options::ShowDebug(Session& session) {
    MenuModeShape::Play(session, "Accept");
    session.ChangeState("Debug", true);
}

void Session::Options::Parents(Session& session) {
    if (!MenuModeShape::HasNetwork()) {
        MenuModeShape::ExplainNoNetwork(session, kNeedNetwork);
        return;
    }
    MenuModeShape::Play(session, "Accept");
    session.ChangeState("Help", true);
}

void Session::Options::Facebook(Session& session) {
    MenuModeShape::Play(session, "Accept");
    // The dialog's actions run after this call has returned, so they capture the pointer and not
    // the local reference. The session must outlive the dialog.
    Session* const s = &session;
    if (FacebookLoggedIn()) {
        auto accept = [s] {
            s->NextState = "Options";
            // Asked again on acceptance, as the login may have ended while the question was on
            // screen.
            if (FacebookLoggedIn()) s->ChangeState("FacebookLogout", true);
        };
        auto cancel = [s] {
            MenuModeShape::Play(*s, "Accept");
            // Takes away only the confirmation; the mode stays "Options".
            KXUIBuilder::ReleaseTopScreen();
        };
        KXUIBuilder::MakeAndPushConfirmationDialog(
            s, nullptr, Language::Get("!!FBREFRESH_ID011_TEXT11"),
            Language::Get("!!FBREFRESH_ID012_TEXT12") + Language::Get("!!FBREFRESH_ID013_TEXT13"),
            Language::Get("!!FBREFRESH_ID015_TEXT15"), Language::Get("!!FBREFRESH_ID014_TEXT14"),
            {}, accept, cancel, false);
        return;
    }
    session.NextState = "Options";
    // The same check hides the button in FillScreen; here it guards the login itself. The logout
    // question above is reached without it.
    if (!IsAgeAppropriate()) return;
    // The logged-in case returned above, so this normally leads to "FacebookLogin"; the second
    // look covers a login completed in between.
    session.ChangeState(FacebookLoggedIn() ? "FacebookLogout" : "FacebookLogin", true);
}

void Session::Options::FillScreen(const KXGUIScreen& screen) {
    // Each widget is optional: a layout without the player line, the button or its label is filled
    // as far as it goes.
    if (auto* line = screen.FindChildAs<KXGUILabel>("player_id_label"))
        line->SetText(MenuModeShape::PlayerLine());
    std::shared_ptr<KXGUIElement> facebook = screen.FindChild("facebook");
    if (!facebook) return;
    const bool offered = IsAgeAppropriate();
    // Set in both directions, so a cached screen whose button was hidden on one visit can show it
    // again on the next.
    facebook->SetActive(offered);
    if (!offered) return;
    if (auto* label = screen.FindChildAs<KXGUILabel>("facebook_label"))
        label->SetText(Language::Get(FacebookLoggedIn() ? "!!FBREFRESH_ID010_TEXT10"
                                                        : "!!FBREFRESH_ID08_TEXT8"));
}

void Session::Options::OnEnter(Session& session) {
    // Set before anything else, since the wrappers read it at the tap and do nothing while it is
    // null.
    session_ = &session;
    MVUtils::DebugLog(Value("Entered Options"));
    MenuModeShape::OpenMenu(session);
    // A cached screen keeps the actions of its first visit: they find the session of this one.
    const auto on = [this](void (*action)(Session&)) {
        // Captures this mode and a plain function pointer, not the session. The mode object must
        // therefore live as long as a screen that holds the action.
        return [this, action] {
            if (session_) action(*session_);
        };
    };
    // Takes the function that yields the address and calls it at the tap, so the page opened
    // follows the settings of that moment and not those of the menu's creation.
    const auto page = [this](std::string (*address)()) {
        return [this, address] {
            if (session_) OpenLegalPage(*session_, address());
        };
    };
    SessionProperties& properties = *session.properties;
    properties.optionsHud = MenuModeShape::PushMenuHud(session, on(&Back));
    // PushMenuHud may give no HUD, hence the check before the dereference; OnLeave hands the
    // pointer on either way.
    if (properties.optionsHud) MenuModeShape::HideHudForMenu(*properties.optionsHud);
    const auto achievements = [this] {
        if (session_) MenuModeShape::Play(*session_, "Accept");
    };
    // The actions are told apart by position alone and none takes an argument, so a swapped pair
    // would still compile and put the wrong action behind a button.
    std::shared_ptr<KXGUIScreen> screen = KXUIBuilder::MakeAndPushOptionsDialog(
        on(&Back), on(&MoreKesto), on(&ToggleSFX), on(&ToggleMusic), achievements, on(&ShowCredits),
        page(&KXSettings::PrivacyPolicyAddress), page(&KXSettings::EulaAddress), on(&ShowDebug),
        on(&Parents), on(&Facebook));
    // Filled on every entry, so a reused screen shows the present player line and login state.
    if (screen) FillScreen(*screen);
    MenuModeShape::FreezeTown(session);
    if (screen) MenuModeShape::ShowHelpDeskBadge(*screen);
}

void Session::Options::OnUpdate(Session& session) { MenuModeShape::StepTown(session, true); }

void Session::Options::OnLeave(Session& session) {
    MenuModeShape::CloseMenu(session, session.properties->optionsHud);
}

}  // namespace town
