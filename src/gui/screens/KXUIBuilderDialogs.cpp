// The screen builder's dialog-queue dialogs: character chat, level-up, found item, the small
// feature dialogs, rate-me and building progress, each made fresh and added under its parent.
#include <memory>
#include <string>

#include "content/Cost.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenRowSteps.h"
#include "gui/screens/chat/KXGUICharacterDialog.h"
#include "gui/screens/chat/KXGUIMoveInDialog.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialog.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/screens/seasonalgames/KXGUIQuibblyGamesDialog.h"
#include "gui/screens/smalldialogs/KXGUIExplanationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/smalldialogs/KXGUIProgressDialog.h"
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "session/Session.h"

namespace town {

namespace {

// Folder prefix for the bare asset names below. Nothing is inserted between the two, so any
// separator has to be part of the folder string.
const std::string kScreens = KXUIBuilder::kScreensFolder;

// A dialog made fresh under the parent; its caller sets the session where it has one.
template <class T>
std::shared_ptr<T> Added(const std::string& asset, KXGUIElement* parent) {
    // A failed creation passes through as null and nothing is placed under the parent, so callers
    // that go on to use the dialog have to test it first.
    std::shared_ptr<T> dialog = KXUIBuilder::InstantiateScreen<T>(kScreens + asset);
    if (dialog) ScreenRowSteps::PlaceUnder(*dialog, parent);
    return dialog;
}

}  // namespace

// Gives the dialog its session before loading the sequence, and connects the change handler last,
// so a DialogChange raised inside LoadSequence does not reach that handler.
std::shared_ptr<KXGUICharacterDialog> KXUIBuilder::MakeAndAddDialogSequence(
    KXGUIElement* parent, Session* session, const std::shared_ptr<List>& sequence,
    IndexHandler dialogChangeHandler) {
    auto dialog = Added<KXGUICharacterDialog>("CharacterChat", parent);
    if (!dialog) return nullptr;
    dialog->session = session;
    dialog->LoadSequence(sequence);
    // An empty handler is not registered at all. The listener's key is the dialog's raw address,
    // which identifies the listener without holding a share of the dialog.
    if (dialogChangeHandler)
        dialog->DialogChange.AddListener(
            EventDispatcher<int32_t>::ListenerType::Keyed(dialog.get(), dialogChangeHandler));
    return dialog;
}

std::shared_ptr<KXGUILevelUpScreen> KXUIBuilder::MakeAndAddLevelUpDialog(
    KXGUIElement* parent, Session* session,
    const std::shared_ptr<LevelUpDialogInputData>& inputData) {
    auto dialog = Added<KXGUILevelUpScreen>("LevelUpScreen", parent);
    if (!dialog) return nullptr;
    // Without a session the dialog is neither posted nor given managers, yet Setup and CreateUI
    // still run with a null session.
    if (session) {
        // The dialog is posted before it is filled: at this point it has no managers, no texts
        // from inputData and no UI.
        session->AddAsyncResponse("levelup_screen", Value::FromObject(dialog));
        const Game* game = session->TheGame().get();
        // The managers are handed over as raw pointers that the Game keeps owning. With a session
        // but no game, both become null while the sound effect manager is still passed.
        dialog->SetManagers(game ? game->entities.get() : nullptr,
                            game ? game->resourceManager.get() : nullptr,
                            session->TheSoundEffectManager);
    }
    // The managers have to be in place before this call. The session field is set between Setup
    // and CreateUI; both also receive the session as an argument.
    dialog->Setup(session, inputData);
    dialog->session = session;
    dialog->CreateUI(session, inputData);
    if (session) session->PlaySeaflowerAndBubbleScreenSwipeEffect();
    return dialog;
}

// The session comes first here and the parent second, unlike in the neighbouring methods. The
// session serves just for the swipe effect and is not stored on the dialog.
std::shared_ptr<KXGUIFoundItemScreen> KXUIBuilder::MakeAndAddFoundItemScreen(Session* session,
                                                                             KXGUIElement* parent) {
    auto dialog = Added<KXGUIFoundItemScreen>("FoundItemScreen", parent);
    if (dialog && session) session->PlayBubbleScreenSwipeEffect();
    return dialog;
}

std::shared_ptr<KXGUIExplanationDialog> KXUIBuilder::MakeAndAddExplanationDialog(
    KXGUIElement* parent) {
    return Added<KXGUIExplanationDialog>("ExplanationDialog", parent);
}

std::shared_ptr<KXGUIMoveInDialog> KXUIBuilder::MakeAndAddMoveInDialog(KXGUIElement* parent) {
    return Added<KXGUIMoveInDialog>("MoveInDialog", parent);
}

std::shared_ptr<KXGUIDailyBonusDialog> KXUIBuilder::MakeAndAddDailyBonusDialog(
    KXGUIElement* parent) {
    return Added<KXGUIDailyBonusDialog>("DailyBonusDialog", parent);
}

std::shared_ptr<KXGUIQuibblyGamesDialog> KXUIBuilder::MakeAndAddQuibblyGamesDialog(
    KXGUIElement* parent) {
    return Added<KXGUIQuibblyGamesDialog>("QuibblyGamesDialog", parent);
}

std::shared_ptr<KXGUIRateMeDialog> KXUIBuilder::MakeAndAddRateMeDialog(Session* session,
                                                                       bool unmutable) {
    // No parent: the dialog stays a scene object of its own.
    auto dialog = InstantiateScreen<KXGUIRateMeDialog>(kScreens + "RateMeDialog");
    // Leaving here keeps the HUD on when the dialog could not be made; turning it off first would
    // leave the player with neither.
    if (!dialog) return nullptr;
    dialog->session = session;
    // A button that is missing, or is not a KXGUIButton, is passed over, so a template without one
    // of the three still works.
    if (unmutable) {
        for (const char* name : {"cancel_button", "okay_button", "later_button"})
            if (auto button = std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild(name)))
                button->unmutable = true;
    }
    TurnHudOff(session);
    dialog->UpdateDialog(0);
    return dialog;
}

// Chooses between two forms of the dialog: one with a rush offer, when the cost holds a positive
// amount, and a plain one with just a close handler.
std::shared_ptr<KXGUIProgressDialog> KXUIBuilder::MakeAndAddProgressDialog(
    KXGUIElement* parent, Session* session, const std::string& title,
    const std::string& description, const std::shared_ptr<Cost>& rush_cost, Handler onRush,
    Handler onClose) {
    auto dialog = Added<KXGUIProgressDialog>("BuildingProgress", parent);
    if (!dialog) return nullptr;
    dialog->session = session;
    int32_t rushAmount = 0;
    // Looks up the amount under the cost's single key. With 5 stored there, rushAmount becomes 5;
    // a null cost, a null map or a key that is not in the map leaves it at 0.
    if (rush_cost && rush_cost->ResourceAmounts()) {
        auto found = rush_cost->ResourceAmounts()->find(rush_cost->GetOnlyCostKey());
        if (found != rush_cost->ResourceAmounts()->end()) rushAmount = found->second;
    }
    // An amount of 0 or less takes the plain form, and then onRush and rush_cost are not passed
    // on.
    if (rushAmount > 0)
        dialog->Setup(title, description, onClose, false, rush_cost, onRush);
    else
        dialog->Setup(title, description, onClose);
    return dialog;
}

}  // namespace town
