// The town-script verbs of a game's life: starting a new game or loading the saved one as the
// own-town loading does, buying land, pausing and quitting as the app does, and checkpoints
// comparing the player's saved files with the expected copies.
#include <memory>
#include <stdexcept>
#include <string>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegate.h"
#include "content/ResourceManager.h"
#include "economy/treasure/TreasureManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/GameCirrantResponder.h"
#include "platform/services/Clock.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "support/ReplayGolden.h"
#include "support/TownScript.h"
#include "world/grid/Terrain.h"

namespace town::test {

namespace {

// The server as a script meets it: every save accepted, "custom" {"datetime": the UTC now}.
class AcceptingFileServer : public KXWebFileServer {
  public:
    using KXWebFileServer::SaveGameData;
    void SaveGameData(const std::string&, const std::shared_ptr<CirrantContext>& context) override {
        auto custom = std::make_shared<CirrantDictionary>();
        custom->setValue(std::make_shared<CirrantValue>(platform::Clock::UnixSeconds()),
                         "datetime");
        if (auto responder = std::dynamic_pointer_cast<CirrantDelegate>(context->Responder()))
            responder->OnSavingSessionData(true, nullptr, custom, context);
    }
};

// A new game from the start sheets, started as the own town (its loading calls a frame each).
bool NewGame(TownScript& script, const DictPtr&) {
    script.Town().TheSession().WebFileServer = std::make_shared<AcceptingFileServer>();
    script.Town().NewTown(script.PlayerId());
    return true;
}

// The player's cached game.json and actions.json, started as the own town.
bool Load(TownScript& script, const DictPtr&) {
    script.Town().TheSession().WebFileServer = std::make_shared<AcceptingFileServer>();
    script.Town().LoadTown(script.PlayerId());
    return true;
}

// The posts of the world objects to the play mode, which a script does not serve.
constexpr const char* kPlayModePosts[] = {"RequestEntityInterface", "ShowInventoryHudWidget",
                                          "PulseResourceError",     "GoodDeliveryRequest",
                                          "GoodReturnRequest",      "request_rush_sim",
                                          "ignore_request_rush_sim"};

// {frames}: lets that many frames pass.
bool Wait(TownScript&, const DictPtr& step) {
    const int left = step->ContainsKey("_left") ? MVUtils::LoadInt(step, "_left")
                                                : MVUtils::LoadInt(step, "frames");
    if (left <= 0) {
        step->Remove("_left");
        return true;
    }
    step->Set("_left", left - 1);
    return false;
}

// {target, state, within}: waits until the object is in the state; a failure after "within"
// seconds (60 by default) of waiting.
bool Await(TownScript& script, const DictPtr& step) {
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 60;
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    try {
        TownScript::Expectations().at("state")(script, step);
    } catch (const std::exception& notYet) {
        if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
            throw std::runtime_error(std::string(notYet.what()) + " after " +
                                     std::to_string(within) + " s");
        return false;
    }
    step->Remove("_since");
    return true;
}

// The app going to the background: the own town saved without touching the timestamp.
bool Pause(TownScript& script, const DictPtr&) {
    script.TheGame().SaveLocally(0, true, false, false);
    return true;
}

// The app quitting: the session's quit step (the own town saved with the staged timestamp
// unless the action file holds its changes), then the game cleared away.
bool Quit(TownScript& script, const DictPtr&) {
    Game& game = script.TheGame();
    script.Town().TheSession().OnAppQuit();
    game.Clear();
    script.Town().DropGame();
    return true;
}

// {name}: the player's game.json and actions.json against the expected copies of the script
// (the script's "name"); with the script's "update_golden" on, they are written instead.
bool Checkpoint(TownScript& script, const DictPtr& step) {
    const std::string name = MVUtils::LoadString(step, "name").value_or("");
    if (name.empty()) throw ArgumentException("a checkpoint needs a name");
    const std::string scriptName = MVUtils::LoadString(script.Script(), "name").value_or("");
    if (scriptName.empty()) throw ArgumentException("the script has no name to check against");
    const bool update = MVUtils::LoadBool(script.Script(), "update_golden", false);
    if (auto failure = ReplayGolden::Check(script.PlayerId(), scriptName, name, update))
        throw std::runtime_error("checkpoint " + name + ":\n" + *failure);
    return true;
}

// {slot}: the expansion purchase once the player can pay: the price spent, then the slot
// granted as the game grants land (Terrain::GrantExpansionSlot), recorded at that price.
bool BuyLand(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    if (!game.terrain) throw InvalidOperationException("the game has no terrain");
    Terrain& terrain = *game.terrain;
    const int32_t id = MVUtils::LoadInt(step, "slot");
    auto found = terrain.ExpansionSlots().find(id);
    if (found == terrain.ExpansionSlots().end() || !found->second)
        throw KeyNotFoundException("no expansion slot " + std::to_string(id));
    TerrainSlot& slot = *found->second;
    const CostPtr cost = terrain.GetExpansionCost(slot);
    if (!game.resourceManager || !game.resourceManager->CanPay(cost))
        throw std::runtime_error("the land's price " + Json::Write(Value(cost->ToDict())) +
                                 " cannot be paid");
    game.resourceManager->Apply(cost, game);
    terrain.GrantExpansionSlot(game, slot, cost);
    return true;
}

}  // namespace

void RegisterSaveVerbs() {
    // The play mode's only mailbox work with an effect on the game is the treasure spawners';
    // the other posts are dropped.
    TownScript::AddFrameWork("mailbox", [](TownScript& script) {
        Game* game = script.Town().TheGame();
        Session& session = script.Town().TheSession();
        if (game && game->treasureManager && game->simulation)
            game->treasureManager->OnUpdate(session);
        for (const char* post : kPlayModePosts) session.CheckAsyncRequest(post);
    });
    TownScript::AddVerb("await", &Await);
    TownScript::AddVerb("buy_land", &BuyLand);
    TownScript::AddVerb("checkpoint", &Checkpoint);
    TownScript::AddVerb("load", &Load);
    TownScript::AddVerb("new_game", &NewGame);
    TownScript::AddVerb("pause", &Pause);
    TownScript::AddVerb("quit", &Quit);
    TownScript::AddVerb("wait", &Wait);
}

}  // namespace town::test
