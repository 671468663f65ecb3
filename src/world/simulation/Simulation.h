// The running town: its world objects, their command router, the scene of their boxes and the
// managers their states use; advances in fixed steps of 0.1 s and draws once per frame.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/EntityType.h"
#include "gamestate/Identity.h"
#include "gamestate/PersistedActionBuffer.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/SplineInterpolator.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/WorldView.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/commands/CommandRouter.h"

namespace town {

class Catalog;
class CraftingManager;
class DebugManager;
class EnclosureManager;
class EntityManager;
class FeatureManager;
class Game;
struct GameServices;
class ItemDropManager;
class KXAnalytics;
class KXGUIScreen;
class MovieManager;
class ParticleSystemManager;
class PersistedSimulatedAction;
class PersistedTriggerableAction;
class ResourceCalculatorManager;
class ResourceManager;
class RewardCap;
class RewardDropManager;
class Scene;
class Session;
class SoundEffectManager;
class Terrain;
class TerrainPathing;
class TriggerRouter;
class Waypoint;

namespace platform {
class Camera;
}

// One per loaded town, made by the start-up pipeline after the content and the game. The world
// keeps what it is given (the managers by plain pointer; they outlive it) and owns what it
// makes: the scene, the router, the particle manager, the drop-icon pool and the bounce curves.
// Main thread only.
class Simulation : public WorldView {
  public:
    // Applies a change not tied to one world object.
    using ModifyGameStateFunction =
        std::function<void(const std::shared_ptr<PersistedTriggerableAction>&)>;
    // Applies a change recorded for one world object.
    using ModifyGameStateSimulatedFunction =
        std::function<void(Simulated&, const std::shared_ptr<PersistedSimulatedAction>&)>;
    // Appends a recorded action to the action log.
    using RecordBufferAction =
        std::function<void(const std::shared_ptr<PersistedActionBuffer::PersistedAction>&)>;
    using WaypointPtr = std::shared_ptr<town::Waypoint>;
    using WaypointTable = std::unordered_map<std::string, WaypointPtr>;

    // Keyed access to the waypoint table and list, keeping them in step: the list holds exactly
    // the table's waypoints, each once, the latest written last.
    class WaypointIndexer {
      public:
        WaypointIndexer(WaypointTable& dictionary, std::vector<WaypointPtr>& list)
            : dictionary(&dictionary), list(&list) {}
        // The key's waypoint; an unknown key is a KeyNotFoundException.
        const WaypointPtr& Get(const std::string& key) const;
        // Stores the waypoint under the key and moves it to the end of the list; a waypoint it
        // replaces leaves the list.
        void Set(const std::string& key, WaypointPtr waypoint);

      private:
        WaypointTable* dictionary;
        std::vector<WaypointPtr>* list;
    };

    class Placement {
      public:
        // No query here answers CONDITIONAL.
        enum class RESULT : int32_t { VALID = 0, INVALID = 1, CONDITIONAL = 2 };
    };

    static constexpr float TIME_STEP = 0.1f;
    static constexpr const char* WORKER = "worker_0";
    static constexpr const char* INVALID_FOOTPRINT_AREA =
        "Terrain Debugging: PlacementQuery: Invalid Footprint Area";
    static constexpr const char* AREA_NOT_PURCHASED =
        "Terrain Debugging: PlacementQuery: Area Is Not Purchased";

    // A bare world for tests and tools: no scene, particles, drop icons or bounce curves, and
    // no managers until the caller sets them.
    Simulation();
    // The world of a town over the terrain (which must not be null), with a scene of that
    // depth. The bounce curves are read from "bounce.json", "bounce_start.json" and
    // "bounce_end.json" in the streaming assets; a missing file is an IOException.
    Simulation(ModifyGameStateFunction modifyGameState,
               ModifyGameStateSimulatedFunction modifyGameStateSimulated,
               RecordBufferAction recordAction, Game* game, town::EntityManager* entityManager,
               TriggerRouter* triggerRouter, ResourceManager* resourceManager,
               ItemDropManager* dropManager, SoundEffectManager* soundEffectManager,
               ResourceCalculatorManager* resourceCalculatorManager, CraftingManager* craftManager,
               MovieManager* movieManager, FeatureManager* featureManager, Catalog* catalog,
               RewardCap* rewardCap, std::shared_ptr<platform::Camera> camera,
               town::Terrain* terrain, int32_t depth, KXAnalytics* analytics,
               KXGUIScreen* scratchScreen, EnclosureManager* enclosureManager);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;
    ~Simulation();

    // --- Accessors ---------------------------------------------------------------------------
    CommandRouter& Router() { return router; }
    // Simulated seconds: 0.1 a step, from 0 with each new world.
    double Time() const { return timeSimulation; }
    float TimeStep() const { return TIME_STEP; }
    // The fraction of a step accumulated at the start of this frame.
    float Interpolant() const { return interpolant; }
    town::Terrain* Terrain() const { return terrain; }
    town::Scene* Scene() const { return scene.get(); }
    WaypointIndexer& Waypoint() { return waypointIndexer; }
    town::EntityManager* EntityManager() const { return entityManager; }
    ItemDropManager* DropManager() const { return dropManager; }
    platform::Camera* TheCamera() const { return camera.get(); }
    // What the grid's enclosure sprites place themselves by.
    platform::Camera* ViewCamera() const override { return camera.get(); }
    ParticleSystemManager* ViewParticles() const override { return particleSystemManager.get(); }
    // The session's debug switches, taken on every update; null before the first.
    const DebugManager* TheDebugManager() const { return debugManager; }
    void SetDebugManager(const DebugManager* manager) { debugManager = manager; }

    // --- Advancing (SimulationLoop.cpp) ------------------------------------------------------
    // The per-frame advance: draws with the interpolant of the time accumulated so far, adds
    // the frame's engine time, runs the due steps, then the game's local-save check. The first
    // advance counts as one step's time, so it runs one step.
    void OnUpdate(Session& session);
    // The first advance of a visited town: one step's time (more steps only when a step's time
    // was left over); no local-save check.
    void OnUpdateVisitParkState(Session& session);
    // One step: route the due commands, then step a copy of the object list in order, removing
    // each object that finishes (its obstacle cleared first); then refile moved boxes.
    void Simulate(Session& session);
    // Whether the step now running is followed by another of the same frame. The play mode
    // serves its mailbox once a frame, after the steps: what an object posts for it only for a
    // step waits for the frame's last one, or a frame of two steps would take it away unseen.
    bool MoreStepsDueThisFrame() const { return moreStepsDue; }
    // Places every object's visuals for this frame.
    void Animate();
    // The first advance (OnUpdate's work, in its order) spread over calls: each call goes on
    // with the objects until the game's load slice is spent. The world's time is taken once, at
    // the first call, and nothing else advances it before the last. True once the advance is
    // whole; a world without a game runs it whole in one call.
    bool IterateFirstUpdate(Session& session);

    // --- Registry of world objects (Simulation.cpp) ------------------------------------------
    // A world object for the entity, registered, showing "default", in initialState (its
    // Enter runs now).
    std::shared_ptr<Simulated> CreateSimulated(EntityPtr entity,
                                               Simulated::StateAction* initialState,
                                               const platform::Vector2& position);
    // A new counted entity of the named blueprint (or of the type word and did), wrapped and
    // set (SetSimulated).
    std::shared_ptr<Simulated> CreateSimulated(const std::string& blueprint,
                                               const platform::Vector2& position);
    std::shared_ptr<Simulated> CreateSimulated(EntityType types, int32_t did,
                                               const platform::Vector2& position);
    // Registers the object and enters the state of its blueprint's "action" (none when the key
    // holds nothing; an absent key is a KeyNotFoundException, a value that is not a state an
    // InvalidCastException).
    std::shared_ptr<Simulated> SetSimulated(std::shared_ptr<Simulated> simulated);
    // Worker spawner, object list, waypoint, scene and router, in this order. An identity that
    // is already registered is an ArgumentException, raised before anything changes.
    void AddSimulated(std::shared_ptr<Simulated> simulated);
    // Waypoint, object list, router (its queued commands go), scene, then Simulated::Destroy.
    // Nothing for an object the world does not hold, so a second removal does nothing. The
    // worker-spawner table and the terrain obstacle are left to the caller.
    void RemoveSimulated(Simulated& simulated);
    // Null for the null identity, even when an object carries its text, and when none matches.
    Simulated* FindSimulated(const Identity& id) const;
    // The first object in list order with that definition id; null for no value or no match.
    Simulated* FindSimulated(std::optional<int32_t> did) const;
    // The same, of exactly that primary type.
    Simulated* FindSimulated(std::optional<int32_t> did, EntityType type) const;
    // Every object of the definition id (and of the primary type, when given), in list order.
    std::vector<Simulated*> FindAllSimulateds(int32_t did, std::optional<EntityType> type) const;
    const std::vector<std::shared_ptr<Simulated>>& GetSimulateds() const { return simulateds; }
    std::vector<std::shared_ptr<Simulated>>& GetSimulatedRaw() { return simulateds; }
    // Tears the visuals of every object down (they stay registered), clears the crowd manager
    // and the terrain's meshes.
    void Clear();

    // --- Commands set aside at load ----------------------------------------------------------
    void SendPendingCommands();
    void ClearPendingTimebarsInSimulateds();
    void ClearPendingNamebarsInSimulateds();

    // --- Worker spawners and workers (SimulationWorkers.cpp) ---------------------------------
    // Ignores an identity already present.
    void AddWorkerSpawner(Simulated& simulated);
    void TryWorkerSpawnerCleanup(const Identity& id);
    // The spawner whose point of interest is nearest; the first of equals wins; null for none.
    Simulated* GetClosestWorkerSpawner(const platform::Vector2& location) const;
    // A visible "worker_0" at the spawner nearest the building, or, without spawners, at the
    // building's point of interest with a SPAWN command sent to the building.
    std::shared_ptr<Simulated> SpawnWorker(Simulated& building);

    // --- Waypoints and paths (SimulationWorkers.cpp, SimulationPlacement.cpp) ----------------
    void AddWaypoint(Simulated& sim);
    void RemoveWaypoint(Simulated& sim);
    // Uniform among the waypoints on purchased land (shared random source); null for none.
    town::Waypoint* GetRandomWaypoint() const;
    std::shared_ptr<TerrainPathing> CreatePathing(const platform::Vector2& start,
                                                  const platform::Vector2& goal) const;
    // Restarts the search of every object whose search is running or whose remaining route
    // crosses the box's cells. Inside a PathResetBatch the box waits for the batch's end.
    void ResetAllAffectedPaths(const AlignedBox& box);
    // While one lives, footprint changes only note their boxes; the last one to go restarts each
    // object that any of them affects, once. Loading a town of n objects then looks at each
    // object once instead of once per footprint.
    class PathResetBatch {
      public:
        explicit PathResetBatch(Simulation& simulation);
        // Runs the held restarts; an error there is raised, or logged when the batch ends by
        // another error.
        ~PathResetBatch() noexcept(false);
        PathResetBatch(const PathResetBatch&) = delete;
        PathResetBatch& operator=(const PathResetBatch&) = delete;

      private:
        Simulation& simulation;
        int uncaught;
    };
    // A batch that outlives the call that opened it, for a load spread over several calls:
    // the boxes wait until ReleasePathResets, called inside a PathResetBatch, whose end runs
    // them as if the whole load had been one batch.
    void HoldPathResets() { ++pathResetBatches; }
    void ReleasePathResets() { --pathResetBatches; }
    // For a load that must keep its frames short: ends one hold and runs the held restarts in
    // parts, each call going on from the object where the last stopped until spent() (asked
    // every few objects) is true. True once every object is looked at and the boxes are
    // dropped; the objects restarted and their order are those of one pass. Nothing may move
    // or come or go between the calls.
    bool ReleasePathResetsInParts(const std::function<bool()>& spent);
    // Objects the path restarts have looked at so far, each restart pass counting every object
    // once: a batched load of n objects adds n, not n times n.
    uint64_t PathResetVisits() const { return pathResetVisits; }

    // --- Placement (SimulationPlacement.cpp) -------------------------------------------------
    // VALID when nothing blocks the box but the object id names; collisions := the blockers
    // that count. A box off the footprint guide or on unbought land is INVALID with a warning.
    Placement::RESULT PlacementQuery(const AlignedBox& box, std::vector<Simulated*>& collisions,
                                     const Identity& id, bool debrisOnly);
    Placement::RESULT PlacementQuery(Simulated& selected, std::vector<Simulated*>& collisions,
                                     bool debrisOnly);
    Placement::RESULT PlacementQuery(const AlignedBox& box, const Identity& id, bool debrisOnly);
    Placement::RESULT PlacementQuery(Simulated& selected, bool debrisOnly);

    // --- Guided play (SimulationGuidance.cpp) ------------------------------------------------
    // Counted: taking back a key that is not whitelisted is a KeyNotFoundException; a key
    // leaves its table when its count falls below 1.
    void WhitelistSimulated(const Identity& id);
    void WhitelistSimulated(int32_t definitionId);
    void UnWhitelistSimulated(const Identity& id);
    void UnWhitelistSimulated(int32_t definitionId);
    void WhitelistExpansion(int32_t definitionId);
    void UnWhitelistExpansion(int32_t definitionId);
    // Whether the definition or expansion slot has a count, so it can be taken back.
    bool IsWhitelistedSimulated(int32_t definitionId) const;
    bool IsWhitelistedExpansion(int32_t definitionId) const;
    // Any identity or definition whitelisted (expansion allowances do not count).
    bool Whitelisted() const;
    bool CheckWhitelist(const Simulated& simulated) const;
    // Keeps, in order, the objects whose identity or definition is whitelisted; unchanged while
    // neither object whitelist holds anything.
    void WhitelistSimulateds(std::vector<Simulated*>& result) const;
    // True while no slot is allowed explicitly; otherwise only for an allowed one.
    bool CheckExpansionAllowed(int32_t did) const;

    // --- Presentation (SimulationLoop.cpp) ---------------------------------------------------
    // GUI coordinates (y down) of a world point; zero without a camera.
    platform::Vector2 ScreenPositionFromWorldPosition(const platform::Vector3& worldPosition) const;
    void UpdateControls();
    // With KXSettings::DebugDisplayControllers on, apply the debug manager's switches.
    void UpdateDebugHitBoxes();
    void UpdateDebugFootprints();
    void UpdateDebugExpansionBorders();

    // --- Fields the states read ----------------------------------------------------------------
    RecordBufferAction RecordAction;
    ModifyGameStateSimulatedFunction ModifyGameStateSimulated;
    ModifyGameStateFunction ModifyGameState;
    Game* game = nullptr;
    TriggerRouter* triggerRouter = nullptr;
    // Held without ownership when the world is given them; tests may hand over owned ones.
    std::shared_ptr<ResourceManager> resourceManager;
    KXAnalytics* analytics = nullptr;
    SoundEffectManager* soundEffectManager = nullptr;
    // The game's services, set when the game makes its world; null in a bare world, whose
    // askers then do what the service's header says a missing answer does.
    GameServices* services = nullptr;
    ResourceCalculatorManager* resourceCalculatorManager = nullptr;
    std::shared_ptr<CraftingManager> craftManager;
    FeatureManager* featureManager = nullptr;
    std::shared_ptr<MovieManager> movieManager;
    // Made here; null in a bare world.
    std::shared_ptr<ParticleSystemManager> particleSystemManager;
    EnclosureManager* enclosureManager = nullptr;
    // Made here; null in a bare world.
    std::shared_ptr<RewardDropManager> rewardDropManager;
    Catalog* catalog = nullptr;
    // The session's screen for widgets of world objects.
    KXGUIScreen* scratchScreen = nullptr;
    std::shared_ptr<RewardCap> rewardCap;
    Identity::Equality identityComperer;
    town::EntityManager* entityManager = nullptr;
    ItemDropManager* dropManager = nullptr;
    // The scene camera that views the world; none in a world without a view.
    std::shared_ptr<platform::Camera> camera;
    // The ground the objects stand on; obstacles are set on it.
    town::Terrain* terrain = nullptr;
    // The quadtree of object boxes; none in a bare world.
    std::shared_ptr<town::Scene> scene;
    // The session's debug switches, taken at each advance; none reads as all off.
    const DebugManager* debugManager = nullptr;
    // The tap-bounce curves.
    SplineInterpolator bounceInterpolator;
    SplineInterpolator bounceStartInterpolator;
    SplineInterpolator bounceEndInterpolator;

  private:
    using IdentityTable =
        std::unordered_map<Identity, Simulated*, Identity::Equality, Identity::Equality>;
    using IdentityCounts =
        std::unordered_map<Identity, int32_t, Identity::Equality, Identity::Equality>;
    // Hash and equality are separate types here: the ordered table derives from both.
    using SpawnerTable =
        tsl::ordered_map<Identity, Simulated*, std::hash<Identity>, std::equal_to<Identity>>;

    // The engine's time, seconds since start-up; without an engine, no time passes.
    float EngineTime() const;
    // Step 1 of an advance: the frame's time taken; returns the time it adds.
    float BeginAdvance(Session& session);
    // Steps 2 to 5 of an advance after the frame's time is known.
    void Advance(Session& session, float elapsed);
    // One object's part of Animate, and the debug overlays after the last one.
    void AnimateOne(Simulated& simulated, platform::Camera* sceneCamera,
                    ParticleSystemManager* particles);
    void AnimateDebug();
    // A step's parts: its start (routing, the copy of the list), one object of the copy, its
    // end (refiling, then FinishStep: the objects removed during it let go), and the managers
    // after it.
    void BeginStep();
    void SimulateOne(Simulated& simulated, Session& session);
    void EndStep();
    void FinishStep();
    void ReleaseStep();
    void AfterStep();
    // Where IterateFirstUpdate stands between its calls.
    enum class FirstUpdatePhase { NotBegun, Animating, Stepping, Done };
    FirstUpdatePhase firstUpdatePhase = FirstUpdatePhase::NotBegun;
    size_t firstUpdateNext = 0;
    // The objects of the list refiled so far at the end of the first update's step.
    size_t firstUpdateRefiled = 0;
    float firstUpdateElapsed = 0.0f;
    // Whether the object itself (not only its identity) is registered.
    bool Holds(const Simulated& simulated) const;
    // Restarts the objects whose search runs or whose route ahead enters any of the boxes.
    void ResetPathsCrossing(const std::vector<AlignedBox>& boxes);

    WaypointTable waypointDictionary;
    std::vector<WaypointPtr> waypointList;
    WaypointIndexer waypointIndexer{waypointDictionary, waypointList};
    // GetRandomWaypoint's list of the waypoints on bought land, made again only when a waypoint
    // comes or goes, land is bought, or a step begins or ends: a town's walkers all pick their
    // first destinations in one step, and filtering every waypoint for each of them cost a
    // second on a large town. Within a step the walkers' own moves are not looked at again.
    void CollectBoughtWaypoints() const;
    mutable std::vector<town::Waypoint*> boughtWaypoints;
    mutable bool boughtWaypointsFresh = false;
    mutable const town::Terrain* boughtWaypointsTerrain = nullptr;
    mutable uint64_t boughtWaypointsLand = 0;
    std::vector<std::shared_ptr<Simulated>> simulateds;
    // The step's list of the objects to simulate, as it was when the step began. Raw: taking
    // a share of every object each step cost a cache miss on each one's count, twice. The
    // objects removed during the step are kept alive in removedInStep (with their place in the
    // list) until it ends, so each pointer holds for the whole step.
    std::vector<Simulated*> simulatedsCopy;
    std::vector<std::pair<size_t, std::shared_ptr<Simulated>>> removedInStep;
    bool stepping = false;
    // The registered objects by identity, for lookups and the duplicate check.
    IdentityTable byIdentity;
    std::unordered_map<int32_t, int32_t> whitelistedDefinitions;
    IdentityCounts whitelistedIdentities;
    std::unordered_map<int32_t, int32_t> whitelistedExpansions;
    SpawnerTable workerSpawners;
    CommandRouter router;
    // Open PathResetBatch scopes and the boxes they hold back, in order.
    int pathResetBatches = 0;
    std::vector<AlignedBox> heldPathResets;
    // The next object of a held pass run in parts; none while no pass is part way.
    std::optional<size_t> nextPathResetInParts;
    uint64_t pathResetVisits = 0;
    float timeAccum = 0.0f;
    float timeLast = 0.0f;
    double timeSimulation = 0.0;
    float interpolant = 0.0f;
    bool advanced = false;
    bool moreStepsDue = false;
};

}  // namespace town
