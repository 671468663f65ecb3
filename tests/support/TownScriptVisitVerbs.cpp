// The friend-town verbs of road scripts: "visit" and "home" ask the game what the play mode's
// friend-town button asks and wait for play in the other town; "reload" on the road asks the game
// to reload and goes through the resync state; "expect" gains "friend_town" (whether the friend
// town is shown), "own_game_kept" (the own "game.json" as it was when the visit began) and
// "completed_quests" (the ids the player's private data holds for the own town to complete).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/VisitGameStarting.h"
#include "support/TestTown.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// The own town's "game.json" as the last visit found it; none before a visit.
std::optional<std::string>& OwnGameFile() {
    static std::optional<std::string> text;
    return text;
}
std::string OwnGamePath(Game& game) {
    return game.player ? game.player->CacheFile(Game::GAME_FILE).value_or("") : "";
}

void NeedRoad(TownScript& script, const char* verb) {
    if (!script.Town().Driver())
        throw std::runtime_error(std::string(verb) + " needs the road (\"road\": true)");
}

bool InPlay(TownScript& script) {
    return script.Town().TheSession().TheState() == Session::FindState("Playing")->state;
}

// What the friend-town button asks of the game: the visit noted in the private data as the
// button notes it, then the friend town; or home.
void Press(TownScript& script, bool friendTown) {
    Game& game = script.TheGame();
    if (!friendTown) {
        Session::InFriendsGame(false);
        game.RequestReload();
        return;
    }
    Session::InFriendsGame(true);
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    if (player && (!player->UserData() || !player->CustomData())) {
        auto data = std::make_shared<CirrantDictionary>();
        data->addValue(std::make_shared<CirrantDictionary>(), "custom");
        player->SetUserData(data, false);
    }
    if (const std::shared_ptr<CirrantDictionary> priv =
            player ? player->PrivateData_Safe() : nullptr) {
        auto visits = std::make_shared<CirrantArray<CirrantObjectBase>>();
        const int32_t quest = Session::VisitGameStarting::VISIT_FRIEND_QUEST_ID;
        if (game.questManager && game.questManager->IsQuestActive(quest) &&
            !game.questManager->IsQuestCompleted(quest))
            visits->addObject(
                std::make_shared<CirrantValue>(Session::VisitGameStarting::VISIT_FRIEND_DIALOG_ID));
        if (visits->count() > 0 || priv->objectWithKey("KXJT_fdk"))
            priv->setValue(visits, "KXJT_fdk");
    }
    game.SaveLocally(0, false, false, true);
    game.RequestLoadFriendPark(std::string());
}

// Presses once, then waits (60 s of town time at most) for play in the town wanted.
bool PressAndAwait(TownScript& script, const DictPtr& step, bool friendTown) {
    if (!step->ContainsKey("_since")) {
        step->Set("_since", script.Town().Time());
        Press(script, friendTown);
        return false;
    }
    // Play again only counts once the session has left it for the loading.
    if (!InPlay(script)) step->Set("_left", true);
    Game* game = script.Town().TheGame();
    if (step->ContainsKey("_left") && InPlay(script) && game && game->simulation &&
        Session::InFriendsGame() == friendTown) {
        step->Remove("_since");
        step->Remove("_left");
        return true;
    }
    if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > 60)
        throw std::runtime_error(std::string("the ") + (friendTown ? "friend" : "own") +
                                 " town did not come into play within 60 s");
    return false;
}

bool ExpectCompletedQuests(TownScript&, const DictPtr& step) {
    std::vector<int32_t> held;
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    const std::shared_ptr<CirrantDictionary> priv = player ? player->PrivateData() : nullptr;
    if (auto list = priv ? std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                               priv->objectWithKey("KXJT_completed_quest_key"))
                         : nullptr)
        for (int32_t i = 0; i < list->count(); ++i)
            held.push_back(CirrantValue::ToInt(
                std::dynamic_pointer_cast<CirrantValue>(list->objectAtIndex(i))));
    std::vector<int32_t> wanted;
    const ListPtr expected = MVUtils::LoadList(step, "completed_quests", ListKind::Any);
    for (size_t i = 0; i < expected->Count(); ++i)
        wanted.push_back(static_cast<int32_t>(expected->Get(i).AsInt64()));
    const auto text = [](const std::vector<int32_t>& ids) {
        std::string out;
        for (const int32_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
        return "[" + out + "]";
    };
    if (held != wanted)
        throw std::runtime_error("the completed quests are " + text(held) + ", not " +
                                 text(wanted));
    return true;
}

}  // namespace

void RegisterVisitVerbs() {
    TownScript::AddVerb("visit", [](TownScript& script, const DictPtr& step) {
        NeedRoad(script, "visit");
        if (!step->ContainsKey("_since")) {
            Game& game = script.TheGame();
            game.SaveLocally(0, false, false, true);
            OwnGameFile() = platform::FileSystem::ReadAllText(OwnGamePath(game));
        }
        return PressAndAwait(script, step, true);
    });
    TownScript::AddVerb("home", [](TownScript& script, const DictPtr& step) {
        NeedRoad(script, "home");
        if (!Session::InFriendsGame() && !step->ContainsKey("_since"))
            throw std::runtime_error("home: the friend town is not shown");
        return PressAndAwait(script, step, false);
    });
    // Off the road the saved game is read again as before; on it the game reloads itself.
    TownScript::AddVerb("reload", [](TownScript& script, const DictPtr& step) {
        if (!script.Town().Driver()) {
            script.Town().LoadGame(script.PlayerId());
            return true;
        }
        if (!step->ContainsKey("_since")) {
            step->Set("_since", script.Town().Time());
            script.TheGame().RequestReload();
            return false;
        }
        if (!InPlay(script)) step->Set("_left", true);
        Game* game = script.Town().TheGame();
        if (step->ContainsKey("_left") && InPlay(script) && game && game->simulation) {
            step->Remove("_since");
            step->Remove("_left");
            return true;
        }
        if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > 60)
            throw std::runtime_error("the reloaded town did not come into play within 60 s");
        return false;
    });
    TownScript::AddExpectation("friend_town", [](TownScript&, const DictPtr& step) {
        if (MVUtils::LoadBool(step, "friend_town", false) != Session::InFriendsGame())
            throw std::runtime_error(std::string("the friend town is ") +
                                     (Session::InFriendsGame() ? "" : "not ") + "shown");
        return true;
    });
    TownScript::AddExpectation("own_game_kept", [](TownScript& script, const DictPtr&) {
        if (!OwnGameFile()) throw std::runtime_error("own_game_kept: no visit began");
        Game& game = script.TheGame();
        if (platform::FileSystem::ReadAllText(OwnGamePath(game)) != OwnGameFile())
            throw std::runtime_error("the own town's game.json changed");
        return true;
    });
    TownScript::AddExpectation("completed_quests", &ExpectCompletedQuests);
}

}  // namespace town::test
