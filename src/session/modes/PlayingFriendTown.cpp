// The friend-town button of the play HUD: home from a visit, the offline note, or the visit.
#include <memory>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/QuestManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/sync/KXSettings.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"

namespace town {

namespace {

// The friend-visit list the player's private data keeps.
constexpr const char* kVisitListKey = "KXJT_fdk";
// Marks the friend-town quest's visit in that list.
constexpr int32_t kFriendTownQuestVisit = 2401;

// The HUD and everything on it goes while the other town loads.
void HideHud(Session& session) {
    // A missing HUD is logged but does not stop the caller, so the switch of towns goes on.
    const std::shared_ptr<KXGUIStandardScreen>& hud = session.properties->playingHud;
    if (!hud) {
        MVUtils::ErrorLog(Value("Hud Not Set!!!!"));
        return;
    }
    hud->SetActive(false);
}

// The backend player's friend-visit list: emptied, or for the friend-town quest's first visit
// the quest's mark alone.
void NoteVisitForBackend(const Game& game) {
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    if (!player) return;
    // Private data is asked for only once user data with a "custom" part exists; if either is
    // absent, a new dictionary with an empty "custom" is set.
    if (!player->UserData() || !player->CustomData()) {
        auto data = std::make_shared<CirrantDictionary>();
        data->addValue(std::make_shared<CirrantDictionary>(), "custom");
        player->SetUserData(data, false);
    }
    const std::shared_ptr<CirrantDictionary> priv = player->PrivateData_Safe();
    if (!priv) return;
    // True while quest 2400 is active and not yet completed; later visits take the other branch.
    const bool questVisit =
        game.questManager && game.questManager->IsQuestActive(Session::Playing::kFriendTownQuest) &&
        !game.questManager->IsQuestCompleted(Session::Playing::kFriendTownQuest);
    if (questVisit) {
        auto marks = std::make_shared<CirrantArray<>>();
        marks->addObject(std::make_shared<CirrantValue>(kFriendTownQuestVisit));
        // The new array replaces the stored one, so earlier entries do not survive: the list
        // becomes exactly [2401].
        priv->setValue(marks, kVisitListKey);
    } else if (priv->objectWithKey(kVisitListKey)) {
        // An existing list is emptied, but a player who has none does not get an empty one.
        priv->setValue(std::make_shared<CirrantArray<>>(), kVisitListKey);
    }
}

}  // namespace

void Session::Playing::RecordVisit(Session& session, Game& game) {
    if (session.Analytics) session.Analytics->LogVisitPark();
    const Value lastAction = game.LastAction();
    // A last action that is not a string is logged as empty text.
    AnalyticsWrapper::LogVisitPark(game, lastAction.IsString() ? lastAction.AsString() : "");
}

void Session::Playing::FriendTownButton(Session& session) {
    PlaySound(session, std::string("OpenMenu"));
    KXUIBuilder::ReleaseTimebars();
    KXUIBuilder::ReleaseNamebars();
    // A shared pointer is copied here, not a reference, so the game stays alive until the method
    // ends even if a call below makes the session let go of it.
    const std::shared_ptr<Game> game = session.TheGame();
    // The way home is handled before the online check, so a player who loses the connection during
    // a visit is not stopped by the error dialog.
    if (InFriendsGame()) {
        HideHud(session);
        MVUtils::DebugLog("Switching To Park");
        // The flag changes before the reload is requested, because LayOutHud and OnLeave read it
        // to tell whose town is shown.
        InFriendsGame(false);
        if (game) game->RequestReload();
        return;
    }
    if (!Cirrant::IsOnline() || KXSettings::DisableFriendPark()) {
        Session* const s = &session;
        // The HUD has not been hidden at this point, so closing the dialog brings the player back
        // to the same play screen.
        KXUIBuilder::CreateErrorDialog(
            s, "Error", Language::Get("!!NOTIFY_INGAME_WENDLES_NOT_AVAILABLE"),
            Language::Get("!!PREFAB_OK"), [] { KXUIBuilder::ReleaseTopScreen(); },
            KXUIBuilder::kErrorMessageScale, KXUIBuilder::kErrorTitleScale);
        return;
    }
    HideHud(session);
    InFriendsGame(true);
    MVUtils::DebugLog("Switching To Wendle Town");
    // Before the session's game is initialized there is nothing to record, save or load.
    if (!session.gameInitialized || !game) return;
    RecordVisit(session, *game);
    NoteVisitForBackend(*game);
    // The own town is saved before the friend's town is requested, so the save is taken from the
    // town being left. The empty string means no particular friend is named here.
    game->SaveLocally(0, false, false, true);
    game->RequestLoadFriendPark(std::string());
}

}  // namespace town
