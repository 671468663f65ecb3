// The game model hub: the game-state dictionary, the game's managers and every change of it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/data/CirrantContextDelegate.h"
#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "gamestate/GameServices.h"
#include "gamestate/PersistedActionBuffer.h"
#include "services/analytics/AnalyticsSubject.h"
#include "services/analytics/KXJTAnalytics.h"
#include "world/grid/TerrainSlotObject.h"
#include "world/simulation/TriggerRouter.h"

namespace town {

namespace platform {
class Camera;
}
class AutoQuestDatabase;
class CirrantContext;
class Border;
class BuildingUnlockManager;
class Catalog;
class CommunityEventManager;
class CostumeManager;
class CraftingManager;
class EnclosureManager;
class Entity;
class DialogPackageManager;
class EntityManager;
class FeatureManager;
class GameDataAhead;
class ItemDropManager;
class KXAnalytics;
class KXGUIScreen;
class KXUpsightADManager;
class LevelingManager;
class MicroEventManager;
class MovieManager;
class NotificationManager;
class PaytableManager;
class PersistedSimulatedAction;
class PersistedTriggerableAction;
class PlayHavenController;
class Player;
class PlayerInventory;
class PlaytimeRegistrar;
class QuestManager;
class ResourceCalculatorManager;
class ResourceManager;
class RewardCap;
class RmtStore;
class SessionActionManager;
class Session;
class Simulated;
class SoundEffectManager;
class Simulation;
class StaticContentLoader;
class TaskManager;
class Terrain;
class TerrainSlot;
class TreasureManager;
class VendingManager;
class WishTableManager;

// One loaded town. The managers of the content load are shared with the loader; the per-game
// ones are made here. Game.cpp is the composition root that builds the managers of the higher
// layers (quests, dialog queue, guidance, notifications), which this header only names.
class Game : public AnalyticsSubject {
  public:
    using GamestateWriter = std::function<void(const DictPtr&)>;
    // Loads one saved object dictionary at the given UTC time.
    using ObjectLoaderFn = std::function<void(const DictPtr&, uint64_t)>;
    // Loads one object of an expansion slot not yet bought at the given UTC time.
    using LoadSlotObject = std::function<void(const std::shared_ptr<TerrainSlot>&,
                                              const TerrainSlotObject&, uint64_t)>;
    // One queued slot-object load; Load hands the slot, the object and the time to the loader.
    struct LoadSlotObjectData {
        std::shared_ptr<TerrainSlot> slot;
        TerrainSlotObject object;
        uint64_t utcNow = 0;
        LoadSlotObject loader;
        void Load() const { loader(slot, object, utcNow); }
    };
    using SessionStateChangeObserver = std::function<void(Game&)>;

    static constexpr const char* PLAYTIME = "playtime";
    static constexpr const char* GAME_FILE = "game.json";
    // Seconds between local saves.
    static constexpr float m_fLocalSaveTimeLength = 30.0f;

    // A bare game for tests and tools: no managers until the caller sets them.
    Game();
    // The 19 construction steps in order. A missing farm "resources" or "playtime" is the
    // assertion "Could not find the key '<key>' in the given dictionary:\n<dump>". In a
    // friend's town (inFriendsGame) the saved debug times leave the clock offsets at 0.
    Game(std::shared_ptr<KXAnalytics> analytics, DictPtr gameState, std::shared_ptr<Player> player,
         const StaticContentLoader& loader, std::unique_ptr<PersistedActionBuffer> actionBuffer,
         std::shared_ptr<PlayHavenController> adController, bool inFriendsGame = false);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // --- Changes -----------------------------------------------------------------------------
    // Process, the simulation's record callback, then (action file off) Confirm and a local
    // save due, the playtime registrar, and (unless free placement is on) the trigger routed to
    // the quest, notification and guidance managers. A failing step propagates; the steps
    // before it stay done.
    void ModifyGameState(const std::shared_ptr<PersistedTriggerableAction>& action);
    // The same with the trigger data {"simulated": the object}.
    void ModifyGameStateSimulated(Simulated& simulated,
                                  const std::shared_ptr<PersistedSimulatedAction>& action);
    // The change callbacks of a friend's town: nothing happens.
    void NULL_ModifyGameState(const std::shared_ptr<PersistedTriggerableAction>& action);
    void NULL_ModifyStateSimulated(Simulated& simulated,
                                   const std::shared_ptr<PersistedSimulatedAction>& action);
    // Records without Process, playtime or trigger: appended to the action buffer with the
    // action file on, else confirmed with a local save due. Null does nothing.
    void Record(const std::shared_ptr<PersistedTriggerableAction>& action);
    // Under the game-state lock calls the writer, then saves "game.json" without touching the
    // timestamp. A failing writer releases the lock, saves nothing and propagates.
    void LockedGameStateChange(const GamestateWriter& writer);
    // Applies the reward to the live game in its step order (lands, resources, buildings,
    // recipes, movies, costumes, building unlocks, a random land). A building the reward gives a
    // position is placed there (every copy of its did at the same point): its construction ends
    // its erection time from now, it is recorded as a new building and the camera pans to it.
    // The others go to the inventory with buildCompleteTime as erection and activation time, and
    // with analyticsOn each is reported with the player level.
    void ApplyReward(const RewardPtr& reward, uint64_t buildCompleteTime, bool analyticsOn);
    // The share of the screen height around its centre that a placed reward building is panned
    // into.
    static constexpr float kRewardPanSafeZone = 0.75f;

    // --- Building a game (GameLoad.cpp) ------------------------------------------------------
    // The records not yet confirmed, in recording order.
    using RecordList = std::vector<PersistedActionBuffer::ActionPtr>;

    // A game from the start sheets: "Creating new game", the initialize record, the analytics
    // recorder told, the clock's debug offsets 0 and the purchase warning shown.
    static std::shared_ptr<Game> CreateNew(std::shared_ptr<KXAnalytics> analytics,
                                           std::shared_ptr<Player> player,
                                           const StaticContentLoader& loader,
                                           int32_t& migrationStatus,
                                           std::shared_ptr<PlayHavenController> adController);
    // Validity check, the player's action file, the migration (its status written out), the
    // read records up to the one farm "last_action" names left out (the saved game has them;
    // a log of only those is emptied); null for a state of a newer protocol. "Encountered invalid
    // data! Creating a new local state." is an InvalidOperationException.
    // A friend's town (inFriendsGame) reads and writes none of the player's files: no action
    // log, no "game.json", and its saved debug times are ignored.
    static std::shared_ptr<Game> LoadFromDataDict(
        const DictPtr& gameState, std::shared_ptr<KXAnalytics> analytics,
        std::shared_ptr<Player> player, const StaticContentLoader& loader, int32_t& migrationStatus,
        std::shared_ptr<PlayHavenController> adController, bool inFriendsGame = false);
    // The player's "game.json" parsed and loaded; the temporary files an interrupted save left
    // beside it are never read, and are removed.
    // A text that is no JSON fails the validity check, one that is no object a cast.
    static std::shared_ptr<Game> LoadFromCache(std::shared_ptr<Player> player,
                                               std::shared_ptr<KXAnalytics> analytics,
                                               const StaticContentLoader& loader,
                                               int32_t& migrationStatus,
                                               std::shared_ptr<PlayHavenController> adController);
    // Asks the session's web file server for the user's saved game; the reply arrives through
    // the context, given a plain backend callback object when it has no responder.
    static void LoadFromNetwork(const std::string& userId, int64_t timestamp,
                                const std::shared_ptr<CirrantContext>& context, Session& session);
    // False for a backend reply {"error": "new_user"}; a dictionary without "farm" fails the
    // key assertion.
    static bool IsValidState(const DictPtr& gameState);

    // --- Loading into the world (GameLoad.cpp, GameLoadObjects.cpp) ---------------------------
    // The world of this game over the entities and terrain given, as the loading makes it: the
    // own town records through the game's change functions, a friend's town changes nothing.
    // What the session lends the world is given in parts (none: a world without a view, sound,
    // analytics, bar screen or enclosures).
    struct WorldParts {
        // The scene camera the world is seen through.
        std::shared_ptr<platform::Camera> camera;
        SoundEffectManager* sounds = nullptr;
        KXAnalytics* analytics = nullptr;
        // The screen the world's bars and labels are drawn on.
        KXGUIScreen* scratchScreen = nullptr;
        // Places the scaffolding and fences of the buildings under construction.
        EnclosureManager* enclosures = nullptr;
        // The game's own managers the own town's world is handed (none for a world without).
        ResourceCalculatorManager* resourceCalculators = nullptr;
        FeatureManager* features = nullptr;
    };
    std::unique_ptr<Simulation> MakeSimulation(EntityManager* entities, Terrain* terrain,
                                               bool ownTown, WorldParts parts);
    std::unique_ptr<Simulation> MakeSimulation(EntityManager* entities, Terrain* terrain,
                                               bool ownTown);
    // The 26 loading steps bound to utcNow, run one a call by IterateLoadSimulation (true once
    // none is left). An object-list step is spread over calls like the expansion slices: after
    // each entry, more than loadSliceSeconds since the call began ends the call, and the next
    // goes on with the next entry; the buildings' path restarts still wait for the list's end.
    // A failing step propagates; the steps before it (and its entries before the failing one)
    // keep their effect, and the next call goes on with the step after it.
    void LoadSimulation(uint64_t utcNow);
    bool IterateLoadSimulation();
    // The objects of every expansion slot not yet bought, loaded by IterateLoadExpansions in
    // slices: after each object, more than loadSliceSeconds on the load stopwatch since the
    // call began returns false; true once none is left.
    void LoadExpansions(uint64_t utcNow);
    bool IterateLoadExpansions();
    // Under the game-state lock: replays the logged records (or, with force, even none),
    // writes game.json and only then empties the action log, so a crash between the two
    // replays nothing twice (the load leaves out what the saved game has). Returns
    // the serialised state, null when saving is not allowed. A failing record releases the
    // lock, keeps the log and propagates.
    std::optional<std::string> LoadActions(uint64_t utcNow, bool apply, bool force);
    // LoadActions without the serialised state: whether saving is allowed. The caller holds
    // the game-state lock.
    bool ConfirmActions(uint64_t utcNow, bool apply, bool force);
    // Each record in order: "Applying action: <code>", Apply when apply is set, then Confirm.
    void LoadActionsFromList(const RecordList& actions, uint64_t utcNow, bool apply);

    // The object-list steps, each running its entry loader over one farm list.
    bool LoadMicroEvents(uint64_t utcNow);
    bool LoadTasks(uint64_t utcNow);
    bool LoadBuildings(uint64_t utcNow);
    bool LoadDebris(uint64_t utcNow);
    bool LoadLandmarks(uint64_t utcNow);
    bool LoadTreasures(uint64_t utcNow);
    bool LoadUnits(uint64_t utcNow);
    bool LoadWanderers(uint64_t utcNow);
    bool LoadQuestDefinitions(uint64_t utcNow);
    // Runs the loader on the entries of farm[key] in order, from where the last call stopped
    // until the list ends (true) or the call's slice is spent (false); an absent key becomes
    // an empty list.
    bool LoadObjects(const std::string& key, const ObjectLoaderFn& loader, uint64_t utcNow);
    // The saved entry loaders of the steps.
    void LoadMicroEvent(const DictPtr& entry, uint64_t utcNow);
    void LoadTask(const DictPtr& entry, uint64_t utcNow);
    void LoadBuilding(const DictPtr& entry, uint64_t utcNow);
    void LoadUnit(const DictPtr& entry, uint64_t utcNow);
    void LoadWanderer(const DictPtr& entry, uint64_t utcNow);
    void LoadDebris(const DictPtr& entry, uint64_t utcNow);
    void LoadLandmark(const DictPtr& entry, uint64_t utcNow);
    void LoadTreasure(const DictPtr& entry, uint64_t utcNow);
    void LoadQuestDefinition(const DictPtr& entry, uint64_t utcNow);
    void LoadTerrain();
    // The last generated random and auto quest ids (400000 and 500001 when absent).
    void LoadLastRandomQuestId();
    void LoadLastAutoQuestId();
    // A saved building without a position ("x" or "y" null) is a stashed one.
    static bool BuildingIsInventory(const DictPtr& entry);

    // The real time in seconds that the loading slices are measured by; tests fake it.
    std::function<double()> loadStopwatch;
    // The real time one call of the load iterators may take before it yields; a loading screen
    // that must keep animating narrows it to its share of a frame.
    double loadSliceSeconds = 0.010;
    // The load stopwatch's reading now: loadStopwatch, else the real time since start-up.
    double LoadStopwatchNow() const;
    // The guidance's clock: UTC now in 100-ns ticks, read by the step delays (none: the process's
    // clock). A host on a fixed frame step gives one that follows its frames.
    std::function<int64_t()> guidanceClock;

    // --- Saving ------------------------------------------------------------------------------
    // Under the game-state lock: null (and the debug line "Game Is Locked Cannot Save Locally")
    // while CanSave is false; else the JSON text, written atomically to "game.json" unless
    // skipWrite (the timer and flag are then reset; unless skipSave the staged timestamp with
    // useStaged, else a given timestamp above 0, goes to "timestamp"). A failed write is an
    // IOException with the timer and flag left as they were.
    std::optional<std::string> SaveLocally(uint64_t timestamp, bool skipSave, bool skipWrite,
                                           bool useStaged);
    // Adds the frame time; at 30 s with a change pending, SaveLocally with useStaged.
    void LocalSaveCheck(float frameTime);
    // Replays the unconfirmed records (ConfirmActions) and hands the state to the session's web
    // file server, under the game-state lock; a failing replay sets needsReloadErrorDialog and
    // requests a reload, keeping the log. Nothing while CanSave is false.
    void SaveToServer(Session& session, uint64_t utcNow, bool apply, bool force);
    // SaveToServer for a frame that must stay short: the records are replayed and the state
    // written as text on this frame, under the game-state lock, and the text is read into the
    // backend's data on the decode worker. Null when SaveToServer would send nothing; else
    // SendServerSave sends the read once it isDone, the same data SaveToServer sends.
    std::shared_ptr<GameDataAhead> SaveToServerAhead(uint64_t utcNow, bool apply, bool force);
    void SendServerSave(Session& session, const GameDataAhead& read);
    // The backend's answer to a server save: on success its "custom" "datetime" above 0 goes
    // to "timestamp" at once.
    void OnSaveGameData(const std::shared_ptr<CirrantContext>& context);
    // Under the game-state lock: deletes "game.json" and empties the action log.
    void DestroyCache();
    // Under the game-state lock: empties the action log.
    void ClearActionBuffer();

    // --- Debug time controls (under the game-state lock, each ending in SaveLocally with
    // skipSave; in production each only warns "Debug operation refused in production") ---------
    // playtime "debug_add_time" += seconds (made when absent or null; the sum stops at the
    // largest count), which becomes the clock's added time.
    void AddTimeToSimulation(uint64_t seconds);
    // The debug clock reseeds from the real time at its next read; the real UTC time now goes
    // to playtime "fast_forward_start_time" as ISO 8601 text ("2020-01-01T00:00:00.0000000Z").
    void FastForwardSimulationBegun();
    // Ends the fast-forward: playtime "adjusted_debug_time" += the whole seconds from the saved
    // start to the debug clock's reading (nothing for a start that is absent, damaged - logged
    // - or later than the reading), which becomes the clock's fast-forward offset; the start is
    // removed.
    void FastForwardSimulationFinished();

    // --- Backend calls ---------------------------------------------------------------------------
    // Answers the backend's session-data callbacks into the call's context
    // (GameCirrantResponder.h).
    class GameCirrantResponder;
    // A new call context answered by a new GameCirrantResponder, whose callback is callback.
    static std::shared_ptr<CirrantContext> CreateCirrantGameResponderContext(
        CirrantContextDelegate callback);

    // --- Reload flags and session hooks --------------------------------------------------------
    void RequestReload();
    void RequestLoadFriendPark(const std::string& parkName);
    void SetPendingReload(bool pending) { pendingReload = pending; }
    bool PendingReload() const { return pendingReload; }
    bool RequiresReload() const { return needsReload; }
    void ClearReloadRequest() { needsReload = false; }
    bool ReloadToFriendPark() const { return loadFriendGame; }
    void ClearLoadFriendPark() { loadFriendGame = false; }
    // Calls every observer in order; the first exception is raised after the loop.
    void OnChangeSessionState();
    // Clears the guidance actions and the world (when there is one), resets the GUI whitelist
    // and destroys every registered scene object.
    void Clear();

    // --- Queries on the saved game -------------------------------------------------------------
    Value LastAction() const;
    int32_t GetResidentPopulation() const;
    // build_finish_time of farm "buildings"[0]; 0 when anything fails.
    uint64_t FirstPlayTime() const;

    // --- Analytics objects ---------------------------------------------------------------------
    // "meta": the event, the device and build, a fresh GUID, the device GUID with its next
    // sequence number and the backend's stat time; a negative trackingVersion gives
    // KXJTAnalytics::TRACKING_VERSION.
    KXJTAnalytics::MetaObject GetAnalyticsMetaObject(const std::string& eventName,
                                                     int32_t trackingVersion) const override;
    // "player": the signed-in user, the active community event with its value resource (-1 and
    // -1 without one), the town's counts and currencies, the A/B campaigns.
    KXJTAnalytics::PlayerObject GetAnalyticsPlayerObject() const override;
    // The values of both objects for the flat events, with the seasonal games eligibility and
    // currency (0 when the content has none).
    KXJTAnalytics::CommonData GetAnalyticsCommonData() const override;
    // The event-analytics player ("player": level, experience, premium and soft currency) and
    // device ("device_data"), and the names a reward's products carry there.
    KXJTDeltaDNA::PlayerObject GetDeltaDNAPlayerObject() const override;
    KXJTDeltaDNA::DeviceObject GetDeltaDNADeviceObject() const override;
    std::optional<std::string> AnalyticsResourceName(int32_t did) const override;
    std::optional<std::string> AnalyticsCostumeName(int32_t did) const override;
    std::optional<std::string> AnalyticsRecipeName(int32_t did) const override;
    std::optional<int32_t> AnalyticsProductUsdPrice(const std::string& productId) const override;

    static bool GameExists(const Player& player);
    static std::optional<std::string> GamePath(const Player& player);
    static bool GameCacheExists(const std::string& playerId);
    static std::optional<std::string> GameCachePath(const std::string& playerId);

    // The re-entrant lock of every locked operation; taken before the action buffer's.
    std::recursive_mutex& GameStateLock() { return gameStateLock; }

    // --- Fields --------------------------------------------------------------------------------
    // What the layers below ask of the ones above; made first and dropped last, so every
    // manager and the world may ask it for their whole life.
    GameServices services;
    std::shared_ptr<EntityManager> entities;
    std::unique_ptr<ItemDropManager> dropManager;
    std::shared_ptr<CraftingManager> craftManager;
    std::shared_ptr<VendingManager> vendingManager;
    std::shared_ptr<TreasureManager> treasureManager;
    std::shared_ptr<PaytableManager> paytableManager;
    std::shared_ptr<FeatureManager> featureManager;
    std::shared_ptr<BuildingUnlockManager> buildingUnlockManager;
    std::shared_ptr<MovieManager> movieManager;
    std::shared_ptr<CommunityEventManager> communityEventManager;
    std::shared_ptr<TaskManager> taskManager;
    std::shared_ptr<MicroEventManager> microEventManager;
    std::shared_ptr<CostumeManager> costumeManager;
    std::shared_ptr<WishTableManager> wishTableManager;
    std::shared_ptr<Terrain> terrain;
    std::shared_ptr<Border> border;
    // The content's scaffolding and fence pieces, kept with the terrain they enclose on, so they
    // outlive the content load that read them.
    std::shared_ptr<EnclosureManager> enclosureManager;
    // The world; null until the session's loading state makes it.
    std::shared_ptr<Simulation> simulation;
    Simulated* selected = nullptr;
    std::unique_ptr<PersistedActionBuffer> actionBuffer;
    std::shared_ptr<Player> player;
    std::shared_ptr<ResourceManager> resourceManager;
    std::shared_ptr<LevelingManager> levelingManager;
    std::unique_ptr<ResourceCalculatorManager> resourceCalculatorManager;
    std::unique_ptr<PlayerInventory> inventory;
    // Shared with the trigger router, which observes it.
    std::shared_ptr<SessionActionManager> sessionActionManager;
    std::shared_ptr<TriggerRouter> triggerRouter =
        std::make_shared<TriggerRouter>(TriggerRouter::ObserverList{});
    std::unique_ptr<DialogPackageManager> dialogPackageManager;
    std::shared_ptr<QuestManager> questManager;
    std::shared_ptr<AutoQuestDatabase> autoQuestDatabase;
    std::shared_ptr<NotificationManager> notificationManager;
    std::shared_ptr<Catalog> catalog;
    std::unique_ptr<RewardCap> rewardCap;
    // The real-money store; null until the session's loading state sets it.
    std::shared_ptr<RmtStore> store;
    std::shared_ptr<KXAnalytics> analytics;
    std::unique_ptr<PlaytimeRegistrar> playtimeRegistrar;
    std::shared_ptr<PlayHavenController> playHavenController;
    std::shared_ptr<KXUpsightADManager> upsightADManager;
    bool CanSave = false;
    std::atomic<bool> needsReloadErrorDialog{false};
    std::atomic<bool> needsNetworkDownErrorDialog{false};
    std::atomic<bool> tutorialLocked{false};
    // The whole saved game; the player's town lies under "farm".
    DictPtr gameState;
    std::vector<SessionStateChangeObserver> sessionStateChangeObservers;
    std::string gameFile;
    std::atomic<bool> needsReload{false};
    std::atomic<bool> loadFriendGame{false};
    std::atomic<bool> pendingReload{false};
    float m_fLocalSaveTimer = 0.0f;
    bool m_bNeedsLocalSave = false;

  private:
    // The first half of a server save, under the game-state lock the caller holds: false when
    // nothing is to be sent (nothing changed, or a failed replay, handled here after the lock
    // is let go); true after the line "Saving gamedata to server".
    bool ConfirmForServerSave(std::unique_lock<std::recursive_mutex>& lock, uint64_t utcNow,
                              bool apply, bool force);
    // A call context whose answer reaches OnSaveGameData while the game lives.
    std::shared_ptr<CirrantContext> ServerSaveContext();

    // Fills the service bundle from each answering layer's installer, in order.
    void InstallServices();
    // One positioned reward building: loaded into the world at the point (not mirrored, now),
    // recorded through ModifyGameStateSimulated and panned to. A game without a world or an
    // object loader only sets its completion time.
    void PlaceRewardBuilding(const std::shared_ptr<Entity>& building,
                             const platform::Vector2& position);

    // The loading steps that are no object list (GameLoad.cpp).
    void LoadTaskCompletions();
    void LoadCostumes();
    bool LoadCraftings(uint64_t utcNow);
    bool LoadVending();
    bool LoadQuests();
    void LoadRecipes();
    void LoadFeatureUnlocks();
    void LoadBuildingUnlocks();
    void LoadTreasureState();
    void LoadRewardCaps();
    void LoadMovies();
    void LoadDropPickups();
    void PatchReferences();
    // The object loads of one expansion slot not yet bought.
    void LoadDebrisSlotObject(const std::shared_ptr<TerrainSlot>& slot,
                              const TerrainSlotObject& object, uint64_t utcNow);
    void LoadLandmarkSlotObject(const std::shared_ptr<TerrainSlot>& slot,
                                const TerrainSlotObject& object, uint64_t utcNow);

    // True once the step is done; an object list may take several calls.
    using LoadStep = std::function<bool()>;
    std::vector<LoadStep> loadSteps;
    size_t nextLoadStep = 0;
    // The object-list step's next entry, and when its call began on the load stopwatch.
    size_t nextLoadEntry = 0;
    double loadSliceBegun = 0;
    std::vector<LoadSlotObjectData> expansionLoads;
    size_t nextExpansionLoad = 0;
    // Whether the expansions' footprints are holding the world's path restarts.
    bool expansionPathsHeld = false;

    // The shared change steps after the trigger data is made.
    void RunChangeSteps(const std::shared_ptr<PersistedTriggerableAction>& action,
                        const DictPtr& triggerData);
    void SaveVersionInfo();
    void LoadResources();
    void LoadPlaytime();
    void SetClockOffsets(bool inFriendsGame);
    void LoadVariables();

    // What the analytics objects count in the world: 1 + the residents, the buildings with a
    // resident, the bought expansion slots - 1.
    struct TownCounts {
        int32_t characters = 1;
        int32_t houses = 0;
        int32_t landExpansions = -1;
    };
    TownCounts CountTown() const;
    // build_finish_time of the first saved building, 0 without one; an entry that is no
    // dictionary fails.
    uint64_t AnalyticsFirstPlayTime() const;
    // The player's amount; 0 without a resource manager or for a resource it does not know.
    int32_t AmountOf(int32_t resourceId) const;

    std::recursive_mutex gameStateLock;
    // Held only by this game: a backend answer that arrives later holds it weakly and is
    // dropped once the game is gone (replaced by a reload, a resync or a friend's town).
    std::shared_ptr<bool> liveness = std::make_shared<bool>(true);
};

}  // namespace town
