// The town-script verbs of a game's life: starting the own town as the player starts it, a new
// game or the saved one, buying land, pausing and quitting as the app does, and checkpoints
// comparing the player's saved files with the expected copies.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/modes/NewExpansion.h"
#include "support/ReplayGolden.h"
#include "support/TownScript.h"
#include "support/TownScriptModes.h"
#include "world/grid/Terrain.h"

namespace town::test {

namespace {

using platform::FileSystem;

// {}: the own town started as the player starts it (TestTown::StartRoad), the step lasting
// until it plays. "new_game" begins where the player has no saved game of this device: a
// "game.json" in the folder is a slip of the script.
bool StartTown(TownScript& script, const DictPtr& step, bool fresh) {
    if (!step->ContainsKey("_started")) {
        if (fresh) {
            const std::optional<std::string> path =
                Player::PlayerCacheFile(script.PlayerId(), "game.json");
            if (path && FileSystem::FileExists(*path))
                throw InvalidOperationException("the player has a saved game (use \"load\")");
        }
        script.Town().StartRoad();
        step->Set("_started", true);
    }
    if (!script.Town().RoadArrived()) return false;
    step->Remove("_started");
    return true;
}

bool NewGame(TownScript& script, const DictPtr& step) { return StartTown(script, step, true); }

bool Load(TownScript& script, const DictPtr& step) { return StartTown(script, step, false); }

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

// The app going to the background, through the driver.
bool Pause(TownScript& script, const DictPtr&) {
    script.Town().Pause();
    return true;
}

// The app quitting, through the driver; its session and game go with it.
bool Quit(TownScript& script, const DictPtr&) {
    script.Town().Quit();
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

// {slot}: the slot bought as a tap on its sign and the dialog's OK would: the slot selected, the
// expansion mode entered, its purchase run; the step lasts until the play mode is back. A price
// the player cannot pay fails the step.
bool BuyLand(TownScript& script, const DictPtr& step) {
    Session& session = script.Town().TheSession();
    if (!step->ContainsKey("_asked")) {
        Game& game = script.TheGame();
        if (!game.terrain) throw InvalidOperationException("the game has no terrain");
        Terrain& terrain = *game.terrain;
        const int32_t id = MVUtils::LoadInt(step, "slot");
        auto found = terrain.ExpansionSlots().find(id);
        if (found == terrain.ExpansionSlots().end() || !found->second)
            throw KeyNotFoundException("no expansion slot " + std::to_string(id));
        const CostPtr cost = terrain.GetExpansionCost(*found->second);
        if (!game.resourceManager || !game.resourceManager->CanPay(cost))
            throw std::runtime_error("the land's price " + Json::Write(Value(cost->ToDict())) +
                                     " cannot be paid");
        terrain.HighlightSelection(found->second);
        if (!OnRoad(script)) {
            RegisteredMode<Session::NewExpansion>("Expansion").PurchaseExpansion(session);
            return true;
        }
        session.ChangeState("Expansion", true);
        step->Set("_asked", true);
        return false;
    }
    if (!step->ContainsKey("_bought")) {
        if (!InState(session, "Session+NewExpansion")) return false;
        static_cast<Session::NewExpansion&>(*session.TheState()).PurchaseExpansion(session);
        step->Set("_bought", true);
        return false;
    }
    return InState(session, "Session+Playing");
}

}  // namespace

void RegisterSaveVerbs() {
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
