// The one-time dialogs of the final frame, shown after past seasonal events; farm
// "launch_dialogs_shown" names those already queued, so none shows twice.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/DialogService.h"
#include "quests/QuestManager.h"
#include "session/states/GameStarting.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

using Events = CommunityEventManager;

// The key under farm that holds the list of names; the constructor of LaunchDialogs reads it and
// Finish writes it.
constexpr const char* kLaunchDialogsKey = "launch_dialogs_shown";
constexpr uint32_t kLaunchDialogPackage = 1;
// The seasonal games' recipes, unlocked for a town that built the arena's grounds.
constexpr int32_t kGamesRecipes[] = {9200, 9300, 9301, 9302, 9303, 9304};

// False without a simulation, so the checks that need a building in the town then fail.
bool InTown(const Game& game, int32_t did) {
    return game.simulation && game.simulation->FindSimulated(did) != nullptr;
}

bool Completed(const Game& game, uint32_t quest) {
    return game.questManager && game.questManager->IsQuestCompleted(quest);
}

// True only for a resident who is in the town and whose fleeing is disabled. A missing simulation,
// entity or resident decorator gives false.
bool ResidentStays(const Game& game, int32_t did) {
    Simulated* resident = game.simulation ? game.simulation->FindSimulated(did) : nullptr;
    if (!resident || !resident->Entity()) return false;
    const std::shared_ptr<ResidentEntity> entity =
        resident->Entity()->GetDecorator<ResidentEntity>();
    return entity && entity->DisableFlee();
}

// The active event's id, empty without one.
std::string ActiveEventId(const Game& game) {
    // Read once per launch and compared with each seasonal event's id, so that a farewell dialog
    // waits until its event is no longer the active one.
    const std::shared_ptr<CommunityEvent> event =
        game.communityEventManager ? game.communityEventManager->GetActiveEvent() : nullptr;
    return event ? event->m_sID : std::string();
}

// Gathers one launch's changes. The constructor loads the names already recorded, Name and Queue
// add to them and to the dialog queue, and Finish writes the list back. Finish must come last,
// since names added after it would be lost with the object.
class LaunchDialogs {
  public:
    LaunchDialogs(Session& session, Game& game) : session_(session), game_(game) {
        const DictPtr farm = MVUtils::LoadDict(game.gameState, "farm");
        const Value* shown = farm ? farm->Find(kLaunchDialogsKey) : nullptr;
        if (shown && shown->IsList())
            for (const Value& name : *shown->AsList())
                if (name.IsString()) names_.push_back(name.AsString());
    }

    // Callers test this before Name, which itself does not look for duplicates.
    bool Named(const char* name) const {
        return std::find(names_.begin(), names_.end(), name) != names_.end();
    }
    void Name(const char* name) { names_.emplace_back(name); }

    // The sequence's records of dialog package 1; none without the package or the queue.
    std::optional<DialogService::DialogList> Sequence(uint32_t sequence) const {
        DialogService* dialogs = game_.services.dialogs.get();
        if (!dialogs || !game_.dialogPackageManager) return std::nullopt;
        return dialogs->PackageSequence(*game_.dialogPackageManager, kLaunchDialogPackage, sequence,
                                        nullptr, 0);
    }
    // Tells an empty sequence from one with records. Queue stops only when there is no queue or
    // package manager, so a caller that must not queue an empty list asks here first.
    bool HasSequence(uint32_t sequence) const {
        const std::optional<DialogService::DialogList> records = Sequence(sequence);
        return records && !records->empty();
    }
    void Queue(uint32_t sequence) {
        const std::optional<DialogService::DialogList> records = Sequence(sequence);
        if (!records) return;
        // Both pointers can be used unchecked, because Sequence returns a value only when the
        // queue and the package manager exist.
        game_.services.dialogs->AddDialogInputBatch(*game_.dialogPackageManager, *records,
                                                    sequence);
        session_.ChangeState("ShowingDialog", true);
        save_ = true;
    }
    void MarkChanged() { save_ = true; }

    // The list back under farm, and one local save when anything was queued or unlocked.
    void Finish() {
        // Replaces the whole list, so entries that were not texts are dropped. This happens even
        // when nothing is to be saved: a name recorded without a queued dialog reaches farm but
        // does not cause a save by itself.
        if (const DictPtr farm = MVUtils::LoadDict(game_.gameState, "farm")) {
            ListPtr list = List::Create();
            for (const std::string& name : names_) list->Add(Value(name));
            farm->Set(kLaunchDialogsKey, Value(list));
        }
        if (!save_) return;
        // Set before the save and taken from WasInFriendsGame: after a visit to a friend's game,
        // saving is switched off.
        game_.CanSave = !session_.WasInFriendsGame;
        game_.SaveLocally(0, false, false, true);
    }

  private:
    Session& session_;
    Game& game_;
    std::vector<std::string> names_;
    bool save_ = false;
};

}  // namespace

// Several branches may queue a dialog in the same launch; they share one list of names and one
// save. Each records its name before queuing.
void Session::GameStarting::ShowLaunchDialogs(Session& session, Game& game) {
    LaunchDialogs dialogs(session, game);
    const std::string active = ActiveEventId(game);

    if (!dialogs.Named("christmas_event_over_2013_dialog") && InTown(game, 9042)) {
        dialogs.Name("christmas_event_over_2013_dialog");
        // This dialog does not look at the active event. Resident 3049 decides the sequence: 2104
        // if it is in the town and does not flee, otherwise 2105.
        dialogs.Queue(ResidentStays(game, 3049) ? 2104 : 2105);
    }

    const DictPtr farm = MVUtils::LoadDict(game.gameState, "farm");
    const Value* recipes = farm ? farm->Find("recipes") : nullptr;
    if (recipes && recipes->IsList() && active != Events::_sQuibblyGamesEventID &&
        active != Events::_sQuibblyGamesLastDayEventID) {
        // The dialog is for a town that has 20400 but has 20410 neither standing nor in the
        // inventory.
        if (InTown(game, 20400) && !InTown(game, 20410) &&
            !(game.inventory && game.inventory->HasItem(20410)) &&
            !dialogs.Named("quibbly_games_event_over_2014_dialog")) {
            dialogs.Name("quibbly_games_event_over_2014_dialog");
            if (dialogs.HasSequence(2306)) dialogs.Queue(2306);
        }
        if (InTown(game, 20400) && game.craftManager) {
            for (const int32_t recipe : kGamesRecipes) {
                // Skipping an unlocked recipe keeps its id from being added to the farm's list a
                // second time, and a launch that unlocks nothing does not ask for a save here.
                if (game.craftManager->IsRecipeUnlocked(recipe)) continue;
                game.craftManager->UnlockRecipe(recipe, game);
                // The unlock changes the craft manager and this line the saved list; the two have
                // to stay in step.
                recipes->AsList()->Add(Value(recipe));
                dialogs.MarkChanged();
            }
        }
    }

    if (active != Events::_sChrismas14EventID &&
        !dialogs.Named("christmas_event_over_2014_dialog")) {
        // Quest 2800 done without 2842 gives sequence 2848, and 2842 done gives 2846. With neither
        // done no name is recorded, so a later launch can still choose one of them.
        if (Completed(game, 2800) && !Completed(game, 2842)) {
            dialogs.Name("christmas_event_over_2014_dialog");
            dialogs.Queue(2848);
        } else if (Completed(game, 2842)) {
            dialogs.Name("christmas_event_over_2014_dialog");
            dialogs.Queue(2846);
        }
    }

    if (active != Events::_sValentines15EventID &&
        !dialogs.Named("valentines_event_over_2015_dialog")) {
        // The same choice with other quests: 3100 without 3134 gives sequence 3140, 3134 gives
        // 3138, and neither leaves the name unrecorded.
        if (Completed(game, 3100) && !Completed(game, 3134)) {
            dialogs.Name("valentines_event_over_2015_dialog");
            dialogs.Queue(3140);
        } else if (Completed(game, 3134)) {
            dialogs.Name("valentines_event_over_2015_dialog");
            dialogs.Queue(3138);
        }
    }

    // Called on every path, so that the recipes added above and the dialogs queued are saved
    // together.
    dialogs.Finish();
}

}  // namespace town
