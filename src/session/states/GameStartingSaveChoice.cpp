// Step 3's save choice: the server's and the device's game side by side when their last play
// times differ, and the confirmation that the other one is replaced.
#include <exception>
#include <memory>
#include <string>

#include "backend/core/Cirrant.h"
#include "foundation/Exception.h"
#include "foundation/MVError.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

// One column of the screen: a save's summary under its title, with the keep button.
KXUIBuilder::SaveGameChoice::Side Column(const char* title, const MVUtils::GameDetails& d,
                                         std::function<void()> keep) {
    return {Language::Get(title),
            d.level,
            d.money,
            d.jelly,
            d.patties,
            d.dtLastPlayTime,
            Language::Get("!!SAVE_GAME_KEEP_THIS_GAME"),
            std::move(keep)};
}

void Hide(const std::shared_ptr<KXGUIElement>& element) {
    if (element) element->SetActive(false);
}

// The confirmation shows its question alone: no title, the message larger and lower.
void ShowAsQuestion(KXGUIElement& dialog) {
    Hide(dialog.FindChild("title_label"));
    if (const std::shared_ptr<KXGUIElement> window = dialog.FindChild("window"))
        Hide(window->FindChild("titlebackground"));
    const std::shared_ptr<KXGUIElement> message = dialog.FindChild("message_label");
    if (platform::Transform* node = message ? message->tform() : nullptr) {
        const platform::Vector3 scale = node->localScale();
        node->SetLocalScale({scale.x * 1.5f, scale.y * 1.5f, scale.z});
        const platform::Vector3 at = node->localPosition();
        node->SetLocalPosition({at.x, at.y - 0.5f, at.z});
    }
}

}  // namespace

void Session::GameStarting::ShowSaveGameChoice(Session& session, const MVUtils::GameDetails& server,
                                               const MVUtils::GameDetails& local) {
    // Whichever game is kept, the server is asked afresh next time.
    if (session.ThePlayer()) session.ThePlayer()->DeleteTimestamp();
    KXUIBuilder::SaveGameChoice choice;
    choice.message1 = MVUtils::GetPlayerName(Cirrant::Player().get(), "{0} ") +
                      Language::Get("!!SAVE_GAME_TEXT1");
    choice.message3 = Language::Get("!!SAVE_GAME_TEXT2");
    choice.message2 = std::string(20, ' ') + Language::Get("!!SAVE_GAME_ALERT1");
    choice.server = Column("!!SAVE_GAME_SAVE_ON_SERVER", server,
                           [this, &session] { ConfirmSaveChoice(session, true); });
    choice.local = Column("!!SAVE_GAME_SAVE_ON_DEVICE", local,
                          [this, &session] { ConfirmSaveChoice(session, false); });
    saveGameScreen = KXUIBuilder::MakeAndPushSaveGameScreen(&session, choice);
    if (!saveGameScreen) MVUtils::ErrorLog("The save-choice screen could not be made");
    ShowPolicyButton(false);
}

void Session::GameStarting::ConfirmSaveChoice(Session& session, bool keepServer) {
    if (saveGameScreen) saveGameScreen->SetActive(false);
    auto yes = [this, &session, keepServer] {
        KXUIBuilder::ReleaseTopScreen();
        if (saveGameScreen) saveGameScreen->Deactivate();
        if (!keepServer) {
            session.SetTheGame(std::move(gameLocal));
            EndSaveChoice(session);
            return;
        }
        try {
            UseServerGame(session);
        } catch (const std::exception& e) {
            MVUtils::DebugLog("Data Failed To Load: Using ServerGame: " + std::string(e.what()));
            // The chosen game cannot be played: the server is asked again, and a new reply
            // brings a new choice, rather than start-up going on without a game.
            saveGameScreen.reset();
            gameServer.reset();
            gameLocal.reset();
            ShowPolicyButton(true);
            ShowUnusableGameDialog(session,
                                   MVError::GetErrorCode(dynamic_cast<const Exception*>(&e),
                                                         MVError::SAVE_CLIENT_GAME_INVALID));
            return;
        }
        EndSaveChoice(session);
    };
    auto no = [this] {
        KXUIBuilder::ReleaseTopScreen();
        if (saveGameScreen) saveGameScreen->SetActive(true);
    };
    const bool pushed =
        KXUIBuilder::MakeAndPushConfirmationDialog(
            &session, nullptr, "!!SAVE_GAME_TITLE",
            keepServer ? "!!SAVE_ALERT_REPLACE_1" : "!!SAVE_ALERT_REPLACE_2", "!!SAVE_GAME_YES",
            std::string("!!SAVE_GAME_NO"), {}, yes, no, false) != nullptr;
    // The dialog just pushed is the top screen.
    KXGUI* gui = KXGUI::GetInstance();
    if (KXGUIScreen* dialog = pushed && gui ? gui->PeekGUIScreen() : nullptr)
        ShowAsQuestion(*dialog);
}

void Session::GameStarting::EndSaveChoice(Session& session) {
    gameServer.reset();
    gameLocal.reset();
    ShowPolicyButton(true);
    OnGameCreated(session);
}

void Session::GameStarting::ShowPolicyButton(bool shown) {
    if (policyButton) policyButton->SetActive(shown);
    if (shown && policy_Label) policy_Label->SetText(Language::Get("!!PRIVACY_POLICY"));
}

}  // namespace town
