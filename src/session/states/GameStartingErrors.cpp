// The start-up's error dialogs: the pipeline's dialog builder, the unusable-game dialog and the
// dialog for a server game that failed to build, with its e-mail to customer service.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "foundation/Exception.h"
#include "foundation/MVError.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

// Builds the start-up's error dialogs and the coded messages they show. Both corrupted-game
// dialogs take their text from UnusableGameMessage and pass through CreateErrorDialog to
// KXUIBuilder. They differ in what the buttons do: one asks the network for the game again, the
// other only closes or opens an e-mail. A separate helper compares the displayed details of a
// server game and a local one.
constexpr const char* kCorruptedTitle = "!!ERROR_CORRUPTED_GAMESTATE_TITLE";

// Gives an empty tag when no player exists, so the message can still be built.
std::string UserTag() {
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    return player ? player->UserTag() : std::string();
}

// The message of a game that cannot be played, with its code after " - ".
std::string UnusableGameMessage(int32_t code) {
    const std::string message =
        code == MVError::SAVE_CLIENT_GAME_INVALID
            ? Language::Get("!!ERROR_302_MESSAGE") + " " + UserTag() + "!"
            : Language::Get("!!ERROR_CORRUPTED_GAMESTATE_MESSAGE") + "\n" + UserTag();
    return Session::GameStarting::WithErrorID(message, code);
}

}  // namespace

// Joins text and code, so "Load failed" with 7 becomes "Load failed - 7".
std::string Session::GameStarting::WithErrorID(const std::string& message, int32_t errorID) {
    return message + " - " + std::to_string(errorID);
}

// OK closes the dialog before the new load starts, so the screen released is this dialog and not
// one the load may open. The handler keeps the pipeline and session by reference; both must
// outlive the dialog.
void Session::GameStarting::ShowUnusableGameDialog(Session& session, int32_t code) {
    CreateErrorDialog(
        session, kCorruptedTitle, UnusableGameMessage(code), "!!PREFAB_OK",
        [this, &session] {
            KXUIBuilder::ReleaseTopScreen();
            CallLoadFromNetwork(session, true);
        },
        errorMessageScale, errorTitleScale);
}

void Session::GameStarting::CRITICAL_ERROR_ALL_GAMES_CORRUPTED(Session& session,
                                                               const std::exception& e) {
    // With no reply held, CreateGame returns at its first check instead of building from the same
    // data again.
    LOAD_GAME_CONTEXT = nullptr;
    // The cast gives null for a plain standard exception. The fallback adds the current state to
    // the base code, so in state 3 it is the base plus 3 and shows where loading stopped.
    const int32_t code = MVError::GetErrorCode(dynamic_cast<const Exception*>(&e),
                                               MVError::SAVE_GAMES_ALL_INVALID + currentState);
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    // Player "u42" with code 7 gives "u42-7"; without a player the subject is "-7".
    const std::string subject =
        (player ? player->UserID() : std::string()) + "-" + std::to_string(code);
    // OK only closes this dialog and starts no reload; the cancel button is the one that opens the
    // e-mail.
    CreateErrorDialog(
        session, kCorruptedTitle, UnusableGameMessage(code), "!!PREFAB_OK",
        [] { KXUIBuilder::ReleaseTopScreen(); }, std::string("!!SEND_EMAIL"),
        [subject] {
            // The subject is captured by value because the local string is gone by the time the
            // button is pressed.
            CirrantPlatform::SendEmail(subject, std::string(),
                                       Language::Get("!!CUSTOMER_SERVICE_EMAIL"));
        },
        errorMessageScale, errorTitleScale);
}

std::shared_ptr<KXGUIConfirmationDialog> Session::GameStarting::CreateErrorDialog(
    Session& session, const std::string& title, const std::string& message,
    const std::string& okButtonLabel, std::function<void()> okHandler,
    const std::optional<std::string>& cancelButtonLabel, std::function<void()> cancelHandler,
    float messageScale, float titleScale) {
    // The builder's error dialog is this one: the back key acts as OK, the texts take the
    // scales, and it sits at the main view's origin.
    return KXUIBuilder::CreateErrorDialog(&session, title, message, okButtonLabel,
                                          std::move(okHandler), cancelButtonLabel,
                                          std::move(cancelHandler), messageScale, titleScale);
}

// The one-button form: a float in sixth place, where the longer overload takes the cancel label,
// selects it.
std::shared_ptr<KXGUIConfirmationDialog> Session::GameStarting::CreateErrorDialog(
    Session& session, const std::string& title, const std::string& message,
    const std::string& okButtonLabel, std::function<void()> okHandler, float messageScale,
    float titleScale) {
    // No label and a null handler stand for the absent cancel button.
    return CreateErrorDialog(session, title, message, okButtonLabel, std::move(okHandler),
                             std::nullopt, nullptr, messageScale, titleScale);
}

// True when at least one of the five pairs differs. The values are compared as text, so "7" and
// "07" count as a change. All ten parameters have the same type, so the compiler won't catch a
// swapped order: five server values first, then the local five.
bool Session::GameStarting::dataIsChange(
    const std::string& level_server, const std::string& money_server,
    const std::string& jelly_server, const std::string& patty_server,
    const std::string& timeStamp_server, const std::string& level_local,
    const std::string& money_local, const std::string& jelly_local, const std::string& patty_local,
    const std::string& timeStamp_local) {
    return level_server != level_local || money_server != money_local ||
           jelly_server != jelly_local || patty_server != patty_local ||
           timeStamp_server != timeStamp_local;
}

}  // namespace town
