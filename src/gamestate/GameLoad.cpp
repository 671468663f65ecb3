// Building a game from a saved state and bringing it into the world step by step.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/transport/CirrantDelegate.h"
#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "content/StaticContentLoader.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardCap.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/InitialGame.h"
#include "gamestate/Player.h"
#include "gamestate/actions/InitializeAction.h"
#include "platform/services/Clock.h"
#include "platform/services/DecimalText.h"
#include "platform/services/FileSystem.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventManager.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/analytics/KXAnalytics.h"
#include "services/sync/GamestateMigrator.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CraftedCommand.h"

namespace town {

namespace {

// The steps write through this dictionary as well as read it: what they set in it becomes part of
// the saved game.
DictPtr Farm(const DictPtr& gameState) { return MVUtils::LoadDict(gameState, "farm"); }

// The list under the key, made empty when absent.
ListPtr ListOrEmpty(const DictPtr& farm, const char* key) {
    return MVUtils::GetOrCreateList(farm, key, ListKind::Any);
}

// The quest id counters are saved as text or number; absent leaves the default.
uint32_t SavedQuestId(const DictPtr& farm, const char* key, uint32_t absent) {
    return MVUtils::TryLoadUint(farm, key).value_or(absent);
}

// Drops the read records up to the one whose tag the saved game last confirmed: they are in
// the saved game already, left in the log by a crash after the state was written and before
// the log was emptied, and their line numbers with them. True when any was dropped.
bool DropSavedRecords(const DictPtr& gameState, std::vector<DictPtr>& actions,
                      std::vector<int32_t>& lineNumbers) {
    const Value* last = Farm(gameState)->Find("last_action");
    // Without a confirmed tag nothing shows which records are already in the saved game, so they
    // all stay.
    if (!last || !last->IsString()) return false;
    for (size_t i = 0; i < actions.size(); ++i) {
        // Records that are null or carry no text tag cannot match and are stepped over, but they
        // go with the others when a later record matches.
        const Value* tag = actions[i] ? actions[i]->Find("tag") : nullptr;
        if (!tag || !tag->IsString() || tag->AsString() != last->AsString()) continue;
        // The matching record itself is included. With tags a, b, c and "last_action" b, i is 1,
        // two records are dropped and c is left to be replayed.
        const auto dropped = static_cast<ptrdiff_t>(i) + 1;
        actions.erase(actions.begin(), actions.begin() + dropped);
        // There may be fewer line numbers than records. With 3 records dropped and 2 line numbers
        // read, the limit is 2 and the erase stays inside the list.
        lineNumbers.erase(lineNumbers.begin(),
                          lineNumbers.begin() + std::min(dropped, std::ssize(lineNumbers)));
        return true;
    }
    // The confirmed tag is not in the log, so none of these records is known to be saved and the
    // lists stay as they were.
    return false;
}

// Removes the temporary files that an interrupted write of the file left beside it (only a
// crash during a save leaves one); the loader never reads them.
void RemoveLeftoverTemporaries(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    // A path without a slash names no directory to search, so nothing is removed.
    if (slash == std::string::npos) return;
    const std::string name = file.substr(slash + 1);
    for (const std::string& left :
         platform::FileSystem::ListFiles(file.substr(0, slash), name + ".tmp-*", false))
        platform::FileSystem::DeleteFile(left);
}

}  // namespace

// --- Building a game ---------------------------------------------------------------------------

bool Game::IsValidState(const DictPtr& gameState) {
    // A missing "farm" is reported by the assertion, not by the return value. False is returned
    // for one case, the error text "new_user"; other error values pass.
    MVUtils::AssertKeyExists(gameState, "farm");
    const Value* error = gameState->Find("error");
    return !(error && error->IsString() && error->AsString() == "new_user");
}

std::unique_ptr<Simulation> Game::MakeSimulation(EntityManager* entities, Terrain* terrain,
                                                 bool ownTown) {
    return MakeSimulation(entities, terrain, ownTown, WorldParts());
}

std::unique_ptr<Simulation> Game::MakeSimulation(EntityManager* entities, Terrain* terrain,
                                                 bool ownTown, WorldParts parts) {
    Simulation::ModifyGameStateFunction modify;
    Simulation::ModifyGameStateSimulatedFunction modifySimulated;
    Simulation::RecordBufferAction record;
    // The player's own town gets hooks that change the game and record actions. Any other town
    // gets the NULL_ variants, and its record hook stays empty. The lambdas capture this game and
    // the world also gets a pointer to its services, so the world must not outlive the game.
    if (ownTown) {
        modify = [this](const auto& action) { ModifyGameState(action); };
        modifySimulated = [this](Simulated& object, const auto& action) {
            ModifyGameStateSimulated(object, action);
        };
        record = [this](const auto& action) {
            if (actionBuffer) actionBuffer->Record(action);
        };
    } else {
        modify = [this](const auto& action) { NULL_ModifyGameState(action); };
        modifySimulated = [this](Simulated& object, const auto& action) {
            NULL_ModifyStateSimulated(object, action);
        };
    }
    auto world = std::make_unique<Simulation>(
        modify, modifySimulated, record, this, entities, triggerRouter.get(), resourceManager.get(),
        dropManager.get(), parts.sounds, parts.resourceCalculators, craftManager.get(),
        movieManager.get(), parts.features, catalog.get(), rewardCap.get(), std::move(parts.camera),
        terrain, 5, parts.analytics, parts.scratchScreen, parts.enclosures);
    world->services = &services;
    return world;
}

// Sends the generated state through LoadFromDataDict, so a new game gets the same check, migration
// and action buffer as a saved one. Returns null when that does.
std::shared_ptr<Game> Game::CreateNew(std::shared_ptr<KXAnalytics> analytics,
                                      std::shared_ptr<Player> player,
                                      const StaticContentLoader& loader, int32_t& migrationStatus,
                                      std::shared_ptr<PlayHavenController> adController) {
    MVUtils::DebugLog("Creating new game");
    const DictPtr state =
        InitialGame::Generate(*loader.TheEntityManager(), *loader.TheResourceManager());
    std::shared_ptr<Game> game = LoadFromDataDict(state, analytics, std::move(player), loader,
                                                  migrationStatus, std::move(adController));
    if (!game) return nullptr;
    // Put straight into the buffer and not applied here: the generated state is already the
    // result.
    if (game->actionBuffer) game->actionBuffer->Record(std::make_shared<InitializeAction>());
    // These offsets are static and outlive a game, so without the reset, time added in an earlier
    // game would carry over into the new one.
    MVUtils::DebugTimeOffset = 0;
    MVUtils::AddTimeOffset = 0;
    MVUtils::TriggerPurchaseWarning();
    return game;
}

// Has three ways out: it throws on a state that fails the validity check, returns null with
// migrationStatus set when the state comes from a newer protocol, and otherwise returns the game
// with its unsaved records in the buffer. Nothing is replayed here; that is the work of
// LoadActions.
std::shared_ptr<Game> Game::LoadFromDataDict(
    const DictPtr& gameState, std::shared_ptr<KXAnalytics> analytics,
    std::shared_ptr<Player> player, const StaticContentLoader& loader, int32_t& migrationStatus,
    std::shared_ptr<PlayHavenController> adController, bool inFriendsGame) {
    static constexpr const char* kInvalid = "Encountered invalid data! Creating a new local state.";
    if (!IsValidState(gameState)) {
        MVUtils::DebugLog(kInvalid);
        throw InvalidOperationException(kInvalid);
    }
    std::vector<DictPtr> actions;
    std::vector<int32_t> lineNumbers;
    // The log holds the player's own actions. They must not be replayed on a friend's town, so the
    // list stays empty there.
    if (player && !inFriendsGame)
        actions = PersistedActionBuffer::LoadActionList(*player, lineNumbers);
    // The state and the records are migrated in one call, before any record is dropped or given to
    // the buffer.
    GamestateMigrator().Migrate(gameState, actions, &loader, player.get(), migrationStatus);
    if (migrationStatus == GamestateMigrator::STATUS_CANNOT_MIGRATE_NEWER_PROTOCOL) return nullptr;
    // True only when there were records and all of them were dropped. An empty log gives false, as
    // nothing was dropped, and a log with records left over must be kept for the replay.
    const bool droppedAll = DropSavedRecords(gameState, actions, lineNumbers) && actions.empty();
    auto buffer = std::make_unique<PersistedActionBuffer>(
        player && !inFriendsGame ? *player : Player(std::string()), actions, lineNumbers);
    // The log held only records the saved game has: it goes now, before a later change moves
    // "last_action" on and a reload would apply them twice.
    if (droppedAll && !inFriendsGame) buffer->Flush();
    return std::make_shared<Game>(std::move(analytics), gameState, std::move(player), loader,
                                  std::move(buffer), std::move(adController), inFriendsGame);
}

std::shared_ptr<Game> Game::LoadFromCache(std::shared_ptr<Player> player,
                                          std::shared_ptr<KXAnalytics> analytics,
                                          const StaticContentLoader& loader,
                                          int32_t& migrationStatus,
                                          std::shared_ptr<PlayHavenController> adController) {
    const std::optional<std::string> path = player ? GamePath(*player) : std::nullopt;
    const std::optional<std::string> text =
        path ? platform::FileSystem::ReadAllText(*path) : std::nullopt;
    // A missing player, a missing path and an unreadable file all end here, because each leaves
    // text empty. Past this line path is known to be set, which the cleanup below needs.
    if (!text) throw IOException("Could not read game.json");
    RemoveLeftoverTemporaries(*path);
    // Text that is no JSON reads as the null dictionary, which the validity check refuses.
    Value parsed;
    // The reset also discards anything that a failed parse may have left in the value.
    if (!Json::TryParse(*text, parsed)) parsed = Value();
    return LoadFromDataDict(parsed.AsDictionary(), std::move(analytics), std::move(player), loader,
                            migrationStatus, std::move(adController));
}

// Starts the request and returns no game: the answer arrives through the context. Without a web
// file server nothing is requested.
void Game::LoadFromNetwork(const std::string& userId, int64_t timestamp,
                           const std::shared_ptr<CirrantContext>& context, Session& session) {
    // Gives the reply a responder to go to; one that is already set is kept.
    if (context && !context->Responder())
        context->SetResponder(std::make_shared<CirrantDelegate>());
    if (session.WebFileServer) session.WebFileServer->GetGameData(userId, timestamp, context);
}

// --- Loading into the world ------------------------------------------------------------------

// A step that is no object list: done in one call.
template <class Fn>
static std::function<bool()> Whole(Fn fn) {
    // Reporting true makes IterateLoadSimulation move on after a single call. fn is captured by
    // value, since the step runs long after this function has returned.
    return [fn] {
        fn();
        return true;
    };
}

// Only queues the steps; IterateLoadSimulation runs them. They all capture the same utcNow, so the
// whole load works with one moment however many calls it takes.
void Game::LoadSimulation(uint64_t utcNow) {
    // The order matters. The quest id counters come before the quest definitions, which are
    // compared with them, and the definitions come before the quests. The references are patched
    // last, when the objects they may point to have been loaded.
    loadSteps = {
        [this, utcNow] { return LoadMicroEvents(utcNow); },
        [this, utcNow] { return LoadTasks(utcNow); },
        Whole([this] { LoadTaskCompletions(); }),
        Whole([this] { LoadCostumes(); }),
        [this, utcNow] { return LoadCraftings(utcNow); },
        [this] { return LoadVending(); },
        [this, utcNow] { return LoadBuildings(utcNow); },
        [this, utcNow] { return LoadDebris(utcNow); },
        [this, utcNow] { return LoadLandmarks(utcNow); },
        Whole([this] { LoadTerrain(); }),
        [this, utcNow] { return LoadTreasures(utcNow); },
        [this, utcNow] { return LoadUnits(utcNow); },
        [this, utcNow] { return LoadWanderers(utcNow); },
        Whole([this] { LoadLastRandomQuestId(); }),
        Whole([this] { LoadLastAutoQuestId(); }),
        [this, utcNow] { return LoadQuestDefinitions(utcNow); },
        [this] { return LoadQuests(); },
        Whole([this] { LoadRecipes(); }),
        Whole([this] { LoadFeatureUnlocks(); }),
        Whole([this] { LoadBuildingUnlocks(); }),
        Whole([this] { LoadTreasureState(); }),
        Whole([this] { LoadRewardCaps(); }),
        Whole([this] { LoadMovies(); }),
        Whole([this] { LoadDropPickups(); }),
        Whole([this] {
            if (taskManager) taskManager->RemoveUnsafeActiveTasks(*this);
        }),
        Whole([this] { PatchReferences(); }),
    };
    // Both positions go back to zero, so a second load starts at its first step and first entry.
    nextLoadStep = 0;
    nextLoadEntry = 0;
}

// The one clock for both kinds of slices. A loadStopwatch that has been set replaces the
// platform's time, and loadSliceSeconds is measured against whichever is used.
double Game::LoadStopwatchNow() const {
    return loadStopwatch ? loadStopwatch() : platform::Clock::RealtimeSinceStartup();
}

// Runs at most one step, or one slice of a long step, per call. True comes only from a call that
// finds nothing left, so three steps that each finish in one call need four calls: three return
// false and the fourth true.
bool Game::IterateLoadSimulation() {
    if (nextLoadStep >= loadSteps.size()) return true;
    const LoadStep& step = loadSteps[nextLoadStep];
    // Calling an empty function would throw, so an empty step is skipped with a warning and uses
    // up this call.
    if (!step) {
        ++nextLoadStep;
        MVUtils::WarningLog("missing loaded action!");
        return false;
    }
    // The slice is timed from here; LoadObjects compares the clock with this value after each
    // entry.
    loadSliceBegun = LoadStopwatchNow();
    bool done = true;
    try {
        done = step();
    } catch (...) {
        // A failing step counts as run: the next call goes on with the one after it.
        ++nextLoadStep;
        nextLoadEntry = 0;
        throw;
    }
    if (done) {
        ++nextLoadStep;
        // The list steps share this position. Left at 40 after one list, it would make the next
        // list start at its 41st entry.
        nextLoadEntry = 0;
    }
    return false;
}

// Works in two phases over as many calls as needed: it loads the queued slot objects, then
// releases the held path resets in parts. True means that both are finished; expansionPathsHeld
// carries the open hold from one call to the next.
bool Game::IterateLoadExpansions() {
    const double begun = LoadStopwatchNow();
    // Both phases test the same start time, so loading and releasing together share one slice per
    // call.
    const auto spent = [this, begun] { return LoadStopwatchNow() - begun > loadSliceSeconds; };
    // Each footprint would look at every object for walkers to re-route: the footprints wait
    // for the last object, and that look runs in slices of its own before anything walks.
    if (simulation && !expansionPathsHeld) {
        // The flag lets just the first call take the hold. A second hold would be left without a
        // matching release.
        simulation->HoldPathResets();
        expansionPathsHeld = true;
    }
    while (nextExpansionLoad < expansionLoads.size()) {
        // The position moves on before the load, so an object that throws is not tried again by
        // the next call.
        const LoadSlotObjectData& load = expansionLoads[nextExpansionLoad++];
        try {
            if (load.loader)
                load.Load();
            else
                MVUtils::WarningLog("missing slot object loading expansions!");
        } catch (...) {
            // The footprints placed so far re-route their walkers, as each would have.
            if (simulation && expansionPathsHeld) {
                // Cleared before the exception leaves, so a later call that goes on with the
                // remaining objects takes a new hold of its own.
                expansionPathsHeld = false;
                // Opened before the release and closed at the end of this block, so the restarts
                // that the release causes are run together.
                Simulation::PathResetBatch batch(*simulation);
                simulation->ReleasePathResets();
            }
            throw;
        }
        // Tested after the object, so a call with objects left gets through at least one, however
        // short the slice is.
        if (spent()) return false;
    }
    if (!simulation || !expansionPathsHeld) return true;
    // While parts remain the flag stays set; the next call finds no objects to load and carries on
    // with the release here.
    if (!simulation->ReleasePathResetsInParts(spent)) return false;
    expansionPathsHeld = false;
    return true;
}

// Can be resumed: nextLoadEntry keeps the place in the list between calls. False means that the
// slice is used up and entries remain, so the same step has to be called again.
bool Game::LoadObjects(const std::string& key, const ObjectLoaderFn& loader, uint64_t utcNow) {
    MVUtils::AssertKeyExists(gameState, "farm");
    const DictPtr farm = Farm(gameState);
    // An absent list is added empty to the saved game and the step is done.
    if (!farm->ContainsKey(key)) {
        farm->Set(key, List::Create());
        return true;
    }
    const ListPtr entries = MVUtils::LoadList(farm, key, ListKind::Any);
    while (nextLoadEntry < entries->Count()) {
        // Moved on first: a failing entry is not loaded again.
        const size_t entry = nextLoadEntry++;
        loader(entries->Get(entry).AsDictionary(), utcNow);
        // The time counts only while entries remain, so a list whose last entry overruns the slice
        // still finishes in this call. If the slice runs out after entry 4 of 10, the call returns
        // false and the next one starts at entry 5.
        if (nextLoadEntry < entries->Count() &&
            LoadStopwatchNow() - loadSliceBegun > loadSliceSeconds)
            return false;
    }
    return true;
}

// --- The object-list steps ---------------------------------------------------------------------

// Binds a per-entry member loader as the list step's loader.
static Game::ObjectLoaderFn EntryLoader(Game* game, void (Game::*load)(const DictPtr&, uint64_t)) {
    return [game, load](const DictPtr& entry, uint64_t utcNow) { (game->*load)(entry, utcNow); };
}

bool Game::LoadMicroEvents(uint64_t utcNow) {
    return LoadObjects("micro_events", EntryLoader(this, &Game::LoadMicroEvent), utcNow);
}
bool Game::LoadTasks(uint64_t utcNow) {
    return LoadObjects("tasks_v2", EntryLoader(this, &Game::LoadTask), utcNow);
}
bool Game::LoadBuildings(uint64_t utcNow) {
    // Each placed footprint would look at every object for walkers to re-route: the step's
    // footprints are taken together when the list ends, before anything walks, however many
    // calls it takes. The hold spans the calls; this call's batch runs the restarts.
    std::optional<Simulation::PathResetBatch> batch;
    if (simulation) {
        // Made anew in every call and destroyed when the call returns, which is after any release
        // below, so the restarts run once the footprints have been dealt with.
        batch.emplace(*simulation);
        // The position is 0 only on the step's first call: LoadObjects moves it on before loading
        // an entry, so a resumed call sees at least 1 and takes no second hold.
        if (nextLoadEntry == 0) simulation->HoldPathResets();
    }
    bool done = true;
    try {
        done = LoadObjects("buildings", EntryLoader(this, &Game::LoadBuilding), utcNow);
    } catch (...) {
        // A step that throws is not called again, so the hold has to be released here or it would
        // stay open.
        if (simulation) simulation->ReleasePathResets();
        throw;
    }
    // An absent or empty list is done on its first call and ends here too, so the hold and its
    // release stay paired.
    if (done && simulation) simulation->ReleasePathResets();
    return done;
}
bool Game::LoadDebris(uint64_t utcNow) {
    // LoadDebris is overloaded. The type of this pointer selects the version for one entry, not
    // the step that is running.
    void (Game::*entry)(const DictPtr&, uint64_t) = &Game::LoadDebris;
    return LoadObjects("debris", EntryLoader(this, entry), utcNow);
}
bool Game::LoadLandmarks(uint64_t utcNow) {
    return LoadObjects("landmarks", EntryLoader(this, &Game::LoadLandmark), utcNow);
}
bool Game::LoadTreasures(uint64_t utcNow) {
    return LoadObjects("treasure", EntryLoader(this, &Game::LoadTreasure), utcNow);
}
bool Game::LoadUnits(uint64_t utcNow) {
    return LoadObjects("units", EntryLoader(this, &Game::LoadUnit), utcNow);
}
bool Game::LoadWanderers(uint64_t utcNow) {
    return LoadObjects("wanderers", EntryLoader(this, &Game::LoadWanderer), utcNow);
}
bool Game::LoadQuestDefinitions(uint64_t utcNow) {
    return LoadObjects("generated_quest_definition", EntryLoader(this, &Game::LoadQuestDefinition),
                       utcNow);
}

void Game::LoadMicroEvent(const DictPtr& entry, uint64_t) {
    microEventManager->AddMicroEvent(this, std::make_shared<MicroEvent>(this, entry, false), true);
}
void Game::LoadTask(const DictPtr& entry, uint64_t) {
    taskManager->AddActiveTask(*this, std::make_shared<Task>(this, entry, false), true);
}

// --- The steps that are no object list ---------------------------------------------------------

void Game::LoadTaskCompletions() {
    const DictPtr farm = Farm(gameState);
    if (!farm->ContainsKey("task_completion_counts"))
        farm->Set("task_completion_counts", Dictionary::Create());
    const DictPtr counts = MVUtils::LoadDict(farm, "task_completion_counts");
    for (const auto& [key, value] : *counts) {
        // A key that is not a 32-bit whole number is skipped. The pair "12": 3 sets the completion
        // count of task 12 to 3.
        const std::optional<int32_t> did = platform::DecimalText::ParseInt32(key);
        if (did && taskManager)
            taskManager->SetTaskCompletionCount(*did, MVUtils::LoadIntObjectHelper(value));
    }
}

void Game::LoadCostumes() {
    const ListPtr costumes = ListOrEmpty(Farm(gameState), "costumes");
    for (const Value& did : *costumes)
        if (costumeManager) costumeManager->UnlockCostume(MVUtils::LoadIntObjectHelper(did));
}

bool Game::LoadCraftings(uint64_t utcNow) {
    return LoadObjects(
        "crafts",
        [this](const DictPtr& entry, uint64_t now) {
            auto instance = std::make_shared<CraftingInstance>(entry);
            craftManager->AddCraftingInstance(instance);
            // Without a world the crafting is still registered; just the command that reports it
            // finished is left out.
            if (!simulation) return;
            CommandPtr crafted = CraftedCommand::Create(instance->buildingLabel,
                                                        instance->buildingLabel, instance->slotId);
            // The test keeps the unsigned subtraction from wrapping to a huge delay. Ready at 1000
            // with now at 940 gives a delay of 60; ready at 900 sends the command at once.
            if (instance->readyTimeUtc > now)
                simulation->Router().Send(std::move(crafted), instance->readyTimeUtc - now);
            else
                simulation->Router().Send(std::move(crafted));
        },
        utcNow);
}

bool Game::LoadVending() {
    // Stock carries its own times; the list needs none.
    return LoadObjects(
        "vending",
        [this](const DictPtr& entry, uint64_t) {
            const Identity vendor(MVUtils::LoadString(entry, "label").value_or(""));
            DictPtr general = MVUtils::TryLoadDict(entry, "general_instances");
            DictPtr special = MVUtils::TryLoadDict(entry, "special_instances");
            // Either kind of stock may be absent from the entry; an empty dictionary stands in, so
            // the manager is not given null.
            vendingManager->LoadVendorInstances(vendor, general ? general : Dictionary::Create(),
                                                special ? special : Dictionary::Create());
        },
        0);
}

// The counter is static and shared between games. Writing the default when the key is absent also
// replaces a value that an earlier game left there. The same goes for the auto quest counter
// below.
void Game::LoadLastRandomQuestId() {
    QuestDefinition::LastRandomQuestId = SavedQuestId(Farm(gameState), "random_quest_id", 400000);
}

void Game::LoadLastAutoQuestId() {
    QuestDefinition::LastAutoQuestId = SavedQuestId(Farm(gameState), "auto_quest_id", 500001);
}

void Game::LoadQuestDefinition(const DictPtr& entry, uint64_t /*utcNow*/) {
    if (!questManager) return;
    const auto definition = QuestDefinition::FromDict(entry);
    // A definition that the manager does not take ends here, and no input data is recreated for
    // it.
    if (!questManager->AddQuestDefinition(definition)) return;
    const uint32_t did = definition->Did();
    // Only the definition whose id equals a saved counter, the latest of its kind, has its input
    // data recreated. With a random counter of 400007, definition 400007 is handled here and
    // 400006 is just added.
    if (did == QuestDefinition::LastRandomQuestId) {
        QuestDefinition::RecreateRandomQuestStartInputData(*this, did);
        QuestDefinition::RecreateRandomQuestCompleteInputData(*this, did);
    } else if (did == QuestDefinition::LastAutoQuestId) {
        QuestDefinition::RecreateAutoQuestIntroInputData(*this, did);
        QuestDefinition::RecreateAutoQuestOutroInputData(*this, did);
    }
}

bool Game::LoadQuests() {
    return LoadObjects(
        "quests",
        [this](const DictPtr& entry, uint64_t) {
            std::unique_ptr<Quest> quest = Quest::FromDict(entry);
            // An entry that yields no quest is passed over. Otherwise the quest is moved in, so
            // the manager becomes its owner.
            if (quest && questManager) questManager->RegisterQuest(*this, std::move(quest));
        },
        0);
}

void Game::LoadRecipes() {
    const DictPtr farm = Farm(gameState);
    // Like "movies" and "drop_pickups", this list must be present and its absence fails the step.
    // Features, building unlocks, treasure state and caps are optional and are passed over when
    // absent.
    MVUtils::AssertKeyExists(farm, "recipes");
    for (const Value& id : *MVUtils::LoadList(farm, "recipes", ListKind::Any))
        if (craftManager) craftManager->UnlockRecipe(MVUtils::LoadIntObjectHelper(id), *this);
}

void Game::LoadFeatureUnlocks() {
    const ListPtr features = MVUtils::TryLoadList(Farm(gameState), "features", ListKind::Any);
    if (!features || !featureManager) return;
    for (const Value& name : *features) featureManager->UnlockFeature(name.AsString());
}

void Game::LoadBuildingUnlocks() {
    const ListPtr dids = MVUtils::TryLoadList(Farm(gameState), "building_unlocks", ListKind::Any);
    if (!dids || !buildingUnlockManager) return;
    for (const Value& did : *dids)
        buildingUnlockManager->UnlockBuilding(MVUtils::LoadIntObjectHelper(did));
}

void Game::LoadTreasureState() {
    const DictPtr state = MVUtils::TryLoadDict(Farm(gameState), "treasure_state");
    if (state && treasureManager) treasureManager->InitializeTreasureTimers(state);
}

void Game::LoadRewardCaps() {
    const DictPtr caps = MVUtils::TryLoadDict(Farm(gameState), "caps");
    if (!caps || !rewardCap) return;
    // A missing "expiration" is read as 0. Without a "caps" entry this line is not reached and the
    // caps keep the values they had.
    rewardCap->Reset(MVUtils::LoadInt(caps, "jelly_count"), MVUtils::LoadInt(caps, "recipe_count"),
                     MVUtils::LoadUlong(caps, "expiration", 0));
}

void Game::LoadMovies() {
    const DictPtr farm = Farm(gameState);
    MVUtils::AssertKeyExists(farm, "movies");
    for (const Value& id : *MVUtils::LoadList(farm, "movies", ListKind::Any))
        if (movieManager) movieManager->UnlockMovie(MVUtils::LoadIntObjectHelper(id));
}

void Game::LoadDropPickups() {
    const DictPtr farm = Farm(gameState);
    MVUtils::AssertKeyExists(farm, "drop_pickups");
    for (const Value& trigger : *MVUtils::LoadList(farm, "drop_pickups", ListKind::Any))
        if (dropManager) dropManager->AddPickupTrigger(trigger.AsDictionary());
}

void Game::PatchReferences() {
    if (!entities) return;
    // A copy: patching may register the entities it resolves.
    const auto table = entities->GetEntities();
    for (const auto& [id, entity] : table) entity->PatchReferences(*this);
}

// --- Replaying the recorded actions ------------------------------------------------------------

void Game::LoadActionsFromList(const RecordList& actions, uint64_t utcNow, bool apply) {
    // The records run in the order of the list, as a later one may build on the result of an
    // earlier one.
    for (const PersistedActionBuffer::ActionPtr& action : actions) {
        MVUtils::DebugLog("Applying action: " + action->Type());
        // Apply works on the running game and Confirm on the saved dictionary. With apply false,
        // the records reach just the saved state and the running game is left alone.
        if (apply) action->Apply(*this, utcNow);
        action->Confirm(gameState);
    }
}

// Holds one lock over the replay and the final save, so no change made under that lock can come
// between them. Returns nothing when the game may not save.
std::optional<std::string> Game::LoadActions(uint64_t utcNow, bool apply, bool force) {
    std::lock_guard lock(gameStateLock);
    if (!ConfirmActions(utcNow, apply, force)) return std::nullopt;
    return SaveLocally(0, true, true, false);
}

// Takes no lock itself; LoadActions calls it with gameStateLock held. The result says whether the
// game may save, not whether there were records to confirm.
bool Game::ConfirmActions(uint64_t utcNow, bool apply, bool force) {
    const RecordList actions = actionBuffer ? actionBuffer->GetAllUnackedActions() : RecordList{};
    MVUtils::DebugLog("Applying " + std::to_string(actions.size()) + " actions to gamestate.");
    // With force, the state is saved even when there are no records; otherwise an empty list skips
    // the save and the flush.
    if (!actions.empty() || force) {
        LoadActionsFromList(actions, utcNow, apply);
        // The confirmed records reach game.json before the log forgets them; a game that may
        // not save keeps its log.
        if (SaveLocally(0, true, false, false) && actionBuffer) actionBuffer->Flush();
    }
    if (!CanSave) MVUtils::DebugLog("Game Is Locked Cannot Save Locally");
    return CanSave;
}

}  // namespace town
