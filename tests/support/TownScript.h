// The headless script runner: a JSON script of timed steps played on a TestTown frame by frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "support/TestTown.h"

namespace town::test {

// A script: {"seed", "clock" (UTC epoch s), "dt" (0.1), "player", "files" (name -> file of the
// source tree, laid into the player's folder first), "patch_sheets" (files of the source tree
// that replace the shipped sheets of their names), "action_file" (false), "data_folder" (a
// full path kept as the persistent data folder; a temporary one by default), "road" (false: the
// session as the town makes it, where "game" puts a saved game; true: a session driver's, on
// the start-up road, see TestTown; a script that starts its town with "new_game" or "load" is on
// the road), "steps": [{"at", "do", arguments...}]}. Offline, the script's "player" is the
// device the sign-in runs on, so that the player's folder keeps that name; with a backend the
// peer's accounts say whose device the road's one device is. A step runs
// at the first frame at or after its "at" once the one before it has finished. A failure is a
// std::runtime_error "step N (verb): message".
class TownScript {
  public:
    // One verb: runs a step; true when the step has finished (false: asked again next frame).
    using Verb = std::function<bool(TownScript& script, const DictPtr& step)>;

    // Registers a verb under its name; later issues add theirs.
    static void AddVerb(const std::string& name, Verb verb);
    // An "expect" step holding the key runs this check instead of comparing a game-state path.
    static void AddExpectation(const std::string& key, Verb check);
    static std::map<std::string, Verb>& Expectations();
    // Work done each frame before the town's frame, which a town off the road does not do
    // itself (a later registration under the same name replaces the earlier one).
    using FrameWork = std::function<void(TownScript& script)>;
    static void AddFrameWork(const std::string& name, FrameWork work);

    explicit TownScript(DictPtr script);
    static TownScript Load(const std::string& path);
    // A script that has run its only step, "game": player "p" over the saved game at that path
    // of the source tree, the demo game of the gamestate tests by default.
    static std::unique_ptr<TownScript> StartedGame(
        const std::string& gameJson = "tests/gamestate/fixtures/game.json");

    // Lays the files, then plays every step; returns when the last one has finished.
    void Run();
    // Runs one step by its verb as the script would this frame; true when it has finished. A
    // verb that plays other steps hands them on through this.
    bool RunStep(const DictPtr& step);

    TestTown& Town() { return *town_; }
    Game& TheGame();
    // "@name" (bound by "as"), "did:N", "selected" (the game's selected object) or an identity
    // text.
    Identity Target(const std::string& text) const;
    void Bind(const std::string& name, const Identity& id) { names_.insert_or_assign(name, id); }
    const std::string& PlayerId() const { return playerId_; }
    DictPtr Script() const { return script_; }

  private:
    static std::map<std::string, Verb>& Verbs();
    static std::map<std::string, FrameWork>& FrameWorks();

    DictPtr script_;
    std::string playerId_;
    std::unique_ptr<TestTown> town_;
    std::unordered_map<std::string, Identity> names_;
};

// Adds "place", "pickup" and the "expect" of an object's "state" (TownScriptPlayVerbs.cpp);
// every script has them.
void RegisterPlayVerbs();
// Adds "store_offer", "premium_on", "buy_premium" and the "expect" of an "amount", "premium",
// "transaction_log", "peer_requests", "peer_stat", "event_analytics" and "attribution_revenue"
// (TownScriptStoreVerbs.cpp).
void RegisterStoreVerbs();
// Adds "ad_event": the ad service stand-in's reward and virtual-goods purchase events and its
// content readiness; "ad_placements", the session's placement controller made; "ad_show", the ad
// manager's video shown, and the "expect" of what it paid,
// "ad_paid" (TownScriptAdVerbs.cpp).
void RegisterAdVerbs();
// Adds the "expect" of the scheduled local "notifications" (TownScriptReminderVerbs.cpp).
void RegisterReminderVerbs();
// Adds "social_login" on the road's network and the "expect" of a "preference" and of the
// road peer's "peer_credentials" (TownScriptSocialVerbs.cpp).
void RegisterSocialVerbs();
// Adds "tap", "tap_gui", "chat", "start_dialogs" and the "expect" of "mode", "selected" and "shown"
// (TownScriptTapVerbs.cpp).
void RegisterTapVerbs();
// Adds "pave", "export" and the "expect" of "exported_paths" (TownScriptRecordVerbs.cpp).
void RegisterRecordVerbs();
// Adds "complete_quest" and the "expect" of "level", "level_up_dialog", "records" and
// "effect_asked" (TownScriptQuestVerbs.cpp).
void RegisterQuestVerbs();
// Adds "task" and the "expect" of an object's "visible" (TownScriptTaskVerbs.cpp).
void RegisterTaskVerbs();
// Adds "new_game", "load", "buy_land", "pause", "quit", "wait", "await" and "checkpoint"
// (TownScriptSaveVerbs.cpp); every script has them. "new_game" and "load" start the own town on
// the road as `town --play` does and last until it plays.
void RegisterSaveVerbs();
// Adds "request", "background", "focus" and the "expect" of "session_state"
// (TownScriptSessionVerbs.cpp); every script has them.
void RegisterSessionVerbs();
// Adds "event" and the "expect" of "banners", "owned" and "logged" (TownScriptEventVerbs.cpp).
void RegisterEventVerbs();
// Adds "account_conflict", "await_screen" and the "expect" of "screen" and "player_file"
// (TownScriptResolveVerbs.cpp).
void RegisterResolveVerbs();
// Adds "back" and "press" (TownScriptScreenVerbs.cpp); every script has them.
void RegisterScreenVerbs();
// Adds "drag", "pinch", "wait_camera" and the "expect" of "camera" (TownScriptCameraVerbs.cpp).
void RegisterCameraVerbs();
// Adds "dress", "await_doll" and the "expect" of "doll" (TownScriptDollVerbs.cpp).
void RegisterDollVerbs();
// The main HUD's drops, guidance mark, audio and expectations (TownScriptHudVerbs.cpp).
void RegisterHudVerbs();
// Adds "backend", the road's backend, which the town takes as it is made, and "await_state"
// (TownScriptRoadVerbs.cpp).
void RegisterRoadVerbs();
// Adds the "expect" of "timebar" and "namebar" (TownScriptBarVerbs.cpp).
void RegisterBarVerbs();
// Adds the "expect" of "strip", the interaction strip's buttons (TownScriptStripVerbs.cpp).
void RegisterStripVerbs();
// Adds "tour", the demo's welcome tutorial tapped through, and the "expect" of "guidance",
// "input_locked", "guidance_left" and "listeners" (TownScriptGuidanceVerbs.cpp).
void RegisterGuidanceVerbs();
// Adds "visit", "home", the road's "reload" and their "expect" keys (TownScriptVisitVerbs.cpp);
// registered last, as its "reload" takes the place of the built-in one on the road.
void RegisterVisitVerbs();
// Adds "finger_down", "finger_to", "finger_up" and the "expect" of "blockers", "free", "position"
// and "obstacles" (TownScriptMoveVerbs.cpp).
void RegisterMoveVerbs();
// Adds "resident_screen", "press_guided" and the "expect" of "resident_calls", "resident_ids"
// "resident_label" and "resident_shown" (TownScriptResidentScreenVerbs.cpp).
void RegisterResidentScreenVerbs();
// Adds "economy_screen" (TownScriptEconomyScreenVerbs.cpp).
void RegisterEconomyScreenVerbs();
// Adds "keyboard", "effects" and the "expect" of "sound_effects" and "help_desk"
// (TownScriptMenuVerbs.cpp).
void RegisterMenuVerbs();
// Adds the "expect" of "goods", the HUD's goods column (TownScriptGoodsVerbs.cpp).
void RegisterGoodsVerbs();
// Adds "drag_out", a finger from a GUI element onto a world object, and "lift"
// (TownScriptDragVerbs.cpp).
void RegisterDragVerbs();
// Adds "grant", a resource's amount set, and the "expect" of "peer_gifts", the gifts the road
// peer was asked to sell (TownScriptCommunityVerbs.cpp).
void RegisterCommunityVerbs();

}  // namespace town::test
