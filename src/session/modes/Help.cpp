/*
 * Shows the help menu over a frozen town and connects its three ways out: back to the options, the
 * help desk's questions and the age gate before a support conversation. OnEnter stores the session
 * first, because the button callbacks carry only this object and reach the session through it. The
 * two network-dependent buttons explain a missing connection and stay on the menu.
 */
#include "session/modes/Help.h"

#include <memory>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/HelpDesk.h"
#include "session/AndroidBack.h"
#include "session/SessionDriver.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/MenuModeShape.h"

namespace town {

namespace {

constexpr const char* kNeedNetwork = "!!ERROR_NEED_NETWORK_TITLE";

}  // namespace

void Session::Help::Back() {
    // Guards against a press before any OnEnter has supplied a session.
    if (!_session) return;
    _session->ChangeState("Options", true);
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
}

void Session::Help::Faq() {
    if (!_session) return;
    // Checked before the sound and the mode change, so an offline press does nothing but explain
    // itself.
    if (!MenuModeShape::HasNetwork()) {
        MenuModeShape::ExplainNoNetwork(*_session, kNeedNetwork);
        return;
    }
    MenuModeShape::Play(*_session, "Accept");
    // Without a driver or help desk no questions open, yet the mode change below still happens.
    if (SessionDriver* driver = SessionDriver::Instance; driver && driver->helpDesk)
        driver->helpDesk->ShowFAQs({{{"enableContactUs", "never"}}, {}});
    // The help screen is built again behind the service's own screens.
    _session->ChangeState("Help", true);
}

void Session::Help::Contact() {
    if (!_session) return;
    if (!MenuModeShape::HasNetwork()) {
        MenuModeShape::ExplainNoNetwork(*_session, kNeedNetwork);
        return;
    }
    MenuModeShape::Play(*_session, "Accept");
    // The conversation is not opened from here; the player goes to the "AgeGate" mode first.
    _session->ChangeState("AgeGate", true);
}

void Session::Help::OnEnter(Session& session) {
    _session = &session;
    MenuModeShape::OpenMenu(session);
    // Kept in the session properties because OnLeave passes the same HUD to CloseMenu.
    session.properties->helpHud = MenuModeShape::PushMenuHud(session, [this] { Back(); });
    std::shared_ptr<KXGUIScreen> screen = KXUIBuilder::MakeAndPushHelpDialog(
        [this] { Faq(); }, [this] { Contact(); }, [this] { Back(); });
    // Done before the screen is tested, so the town is frozen even when no dialog could be built.
    MenuModeShape::FreezeTown(session);
    if (!screen) return;
    // The support conversation is held in English only.
    if (std::shared_ptr<KXGUIElement> grownups = screen->FindChild("grownups"))
        grownups->SetActive(Language::CurrentLanguage() == LanguageCode::EN);
    MenuModeShape::ShowHelpDeskBadge(*screen);
}

void Session::Help::OnUpdate(Session& session) { MenuModeShape::StepTown(session, true); }

void Session::Help::OnLeave(Session& session) {
    MenuModeShape::CloseMenu(session, session.properties->helpHud);
}

}  // namespace town
