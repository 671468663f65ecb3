// One object in the world (building, resident, debris, ...): its entity, state machine, commands,
// positions, footprint and visuals.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/Cost.h"
#include "content/Reward.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/ReadOnlyIndexer.h"
#include "foundation/ReadWriteIndexer.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/ParticleSystemManager.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/StateMachine.h"
#include "world/simulation/TriggerableMixin.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/entities/Entity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class BasicSprite;
class Fence;
class IDisplayController;
class InteractionState;
class KXGUIAtlasImage;
class KXGUIButton;
class KXGUIElement;
class KXGUILabel;
class PeriodicPattern;
class SplineInterpolator;
class Scaffolding;
class Session;
class Simulation;

namespace platform {
class Camera;
class Transform;
}  // namespace platform

// Made by the world or a kind's loader, stepped once per simulation step, removed when its state
// says it is finished. Main thread only.
class Simulated : public std::enable_shared_from_this<Simulated> {
  public:
    // A state of a kind of world object (declared apart, in SimulatedStateAction.h, so that
    // state tables can be named without this header).
    using StateAction = SimulatedStateAction;
    // The base states (defined with the kinds' states, one header each).
    class StateActionDefault;
    class StateActionBuildingDefault;
    class Animated;
    class RushingSomething;
    class Disabled;
    // The kinds' behaviours (src/world/behaviours), each with its shared state objects.
    class Building;
    class Worker;
    class FollowingPath;
    class Resident;
    class Wanderer;
    class Annex;
    class Debris;
    class Landmark;
    class Treasure;

    // The kind's table of states by command type, shared by every object of a blueprint.
    using Machine = StateMachine<StateAction, Command::TYPE>;

    // Bits of simFlags.
    enum SimulatedFlags : uint32_t {
        MOBILE = 1,
        BUILDING_ANIM_PATH = 2,
        FIRST_ANIMATE = 4,
        FORCE_ANIMATE_ACTION = 8,
        FORCE_ANIMATE_FOOTPRINT = 16,
        FORCE_ANIMATE_BOUNCE = 32,
        FORCE_ANIMATE_BOUNCE_START = 64,
        FORCE_ANIMATE_BOUNCE_END = 128,
    };

    // The rush offer a priming state prepares for the premium-spend confirmation.
    class RushParameters {
      public:
        using SessionAction = std::function<void(Session&)>;
        // Records the player's decision: the price and whether it was affordable.
        using LogAction = std::function<void(Session&, const CostPtr&, bool)>;

        RushParameters(SessionAction execute, SessionAction cancel, Cost::CostAtTime cost,
                       std::optional<std::string> subject, int32_t did, LogAction log,
                       const platform::Vector2& screenPosition)
            : cost(std::move(cost)),
              subject(std::move(subject)),
              did(did),
              execute(std::move(execute)),
              cancel(std::move(cancel)),
              log(std::move(log)),
              screenPosition(screenPosition) {}

        // The price of the rush at a UTC epoch time.
        Cost::CostAtTime cost;
        // What is rushed, shown in the confirmation.
        std::optional<std::string> subject;
        int32_t did;
        // Confirmed: sends the object the command that enters its rushing state.
        SessionAction execute;
        // Declined: sends the object the command that takes it back.
        SessionAction cancel;
        LogAction log;
        // Where the confirmation points, in GUI coordinates.
        platform::Vector2 screenPosition;
    };

    // What the timebar over the object shows.
    class TimebarMixinArgs {
      public:
        bool hasTimebar = false;
        std::optional<std::string> description;
        // UTC epoch seconds.
        uint64_t completeTime = 0;
        uint64_t totalTime = 0;
        float duration = 0.0f;
        CostPtr rushCost;
        bool m_bCheckForTaskCharacters = false;
    };

    // What the name bar over the object shows.
    class NamebarMixinArgs {
      public:
        bool m_bHasNamebar = false;
        std::optional<std::string> m_sName;
        bool m_bCheckForTaskCharacters = false;
    };

    // A command a loader prepares before the router is live; delay in seconds, none for now.
    class PendingCommand {
      public:
        CommandPtr c;
        std::optional<float> delay;
    };

    // A tap callback; compared by handle when removed.
    using ClickListener = std::shared_ptr<std::function<void()>>;
    // The run-once callbacks kept in variable "simulate_once", in insertion order.
    using SimulateOnceTable = tsl::ordered_map<std::string, std::function<void()>>;

    // A temptation priority below this marks a resident that drag feeding may tempt.
    static constexpr int32_t TEMPTABLE_THRESHOLD = 0;
    static constexpr platform::Color COLOR_FOOTPRINT_FREE{0.01f, 1.0f, 0.01f, 0.5f};
    static constexpr platform::Color COLOR_FOOTPRINT_BLOCKED{1.0f, 0.01f, 0.01f, 0.5f};
    static constexpr platform::Color COLOR_STANDARD{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color COLOR_DRAGGING{1.0f, 1.0f, 1.0f, 0.5f};
    static constexpr const char* RUSH_PERCENT = "rush_percent";
    static constexpr const char* SIMULATE_ONCE = "simulate_once";
    static constexpr const char* SHOW_TIMEBAR = "show_timebar";
    static constexpr const char* SHOW_NAMEBAR = "show_namebar";
    static constexpr const char* ENABLE_PARTICLES = "enable_particles";
    static constexpr const char* REQUEST_RUSH = "request_rush_sim";
    static constexpr const char* IGNORE_REQUEST_RUSH = "ignore_request_rush_sim";
    static constexpr const char* DC_EXT_NONE = "";
    static constexpr const char* DC_EXT_FLIP = ".flip";

    // entity must not be null. Reads the blueprint (see Simulated.cpp): a required key that is
    // absent is a KeyNotFoundException naming it, a wrongly typed one an InvalidCastException,
    // a null "machine" a NullReferenceException.
    Simulated(Simulation& world, EntityPtr entity, const platform::Vector2& position);
    Simulated(const Simulated&) = delete;
    Simulated& operator=(const Simulated&) = delete;
    ~Simulated();

    // --- Identity and data ------------------------------------------------------------------
    // The object's data; never replaced.
    const EntityPtr& Entity() const { return entity; }
    // Whether the entity carries the decorator class T.
    template <class T>
    bool HasEntity() const {
        return entity->HasDecorator<T>();
    }
    // The entity's decorator T (made and registered, with a warning, when missing).
    template <class T>
    std::shared_ptr<T> GetEntity() const {
        return entity->GetDecorator<T>();
    }
    // The entity's identity.
    const Identity& Id() const { return entity->Id(); }
    // The blueprint's read-only properties.
    const ReadOnlyIndexer& Invariable() const { return entity->Invariable(); }
    // The instance's read-write properties (states keep their timers and progress there).
    ReadWriteIndexer& Variable() { return entity->Variable(); }
    const ReadWriteIndexer& Variable() const { return entity->Variable(); }
    // "[Simulated (ID=..., name=..., type=..., DID=..., State=...)]".
    std::string ToString() const;

    // --- States and commands ----------------------------------------------------------------
    // Appends a command delivered by the router.
    void Push(CommandPtr command);
    // The delivered commands not yet taken, oldest first.
    const std::deque<CommandPtr>& Commands() const { return commands; }
    // Drops every delivered command not yet taken.
    void ClearCommands() { commands.clear(); }
    // One step: takes at most one command into the machine, then runs the current state's
    // step. True when the object is finished. Without a current state it is an
    // InvalidOperationException.
    bool Simulate(Simulation& simulation, Session& session);
    // The current state := state, then its Enter runs at once.
    void EnterInitialState(StateAction* state, Simulation& simulation);
    // The current state := state; Enter does not run.
    void LoadInitialState(StateAction* state);
    StateAction* Action() const { return action; }
    const std::shared_ptr<Machine>& TheMachine() const { return machine; }
    // The commands parked for a state of the machine; empty for any other state.
    const std::deque<CommandPtr>& DelegatedCommands(StateAction* state) const;
    // Refreshes the controls when the current state is a building state.
    void UpdateControls(Simulation& simulation);

    // Holds a command back until SendPendingCommands; delay in seconds, none for at once.
    void AddPendingCommand(CommandPtr c, std::optional<float> delay);
    void ClearPendingCommands() { pendingCommands.clear(); }
    // Sends each pending command in order through the world's router, a delay truncated to
    // whole seconds (a negative one is due at once). The list is kept.
    void SendPendingCommands(Simulation& simulation);
    const std::vector<PendingCommand>& PendingCommands() const { return pendingCommands; }

    // Stores the callback under key in variable "simulate_once" (the same key replaces).
    void AddSimulateOnce(const std::string& key, std::function<void()> callback);
    // Runs every stored callback in order and removes the table. Callbacks added while they
    // run are kept for the next call. A callback that throws is logged and the rest still run.
    void SimulateOnce();
    void ClearSimulateOnce();
    void RemoveSimulateOnceAction(std::string_view key);

    // Variable "rush_percent" := (endTime - now) / totalTime, signed (below 0 after the end);
    // 0 for a total of 0. Times in UTC epoch seconds.
    void CalculateRushCompletionPercent(uint64_t endTime, uint64_t totalTime);

    // --- Positions and boxes ----------------------------------------------------------------
    // The current position.
    const platform::Vector2& Position() const { return position[1]; }
    // The position before the last write.
    const platform::Vector2& PreviousPosition() const { return position[0]; }
    // previous := current, current := value, snap position := value; the boxes follow.
    void SetPosition(const platform::Vector2& value);
    // Writes the position twice, so the object does not slide to its new place.
    void Warp(const platform::Vector2& value, Simulation& simulation);
    const platform::Vector2& SnapPosition() const { return snapPosition; }
    // Moves only the snap position and snapBox.
    void SetSnapPosition(const platform::Vector2& value);
    // The current position + half the footprint's width and height.
    platform::Vector2 PositionCenter() const;
    // Where residents and workers stand for this object: the position plus its offset.
    platform::Vector2 PointOfInterest() const { return position[1] + pointOfInterestOffset; }

    // The footprint moved to the current position; (-1, 1, -1, 1) for an object without a
    // footprint. Writing through the reference reshapes the object's ground until the next
    // position write.
    const AlignedBox& Box() const { return box; }
    AlignedBox& Box() { return box; }
    // The footprint moved to the snap position.
    const AlignedBox& SnapBox() const { return snapBox; }
    // The ground the object covers, relative to its position; none without one.
    const std::optional<AlignedBox>& Footprint() const { return footprint; }
    bool WorkerSpawner() const { return workerSpawner; }
    bool IsWaypoint() const { return isWaypoint; }

    bool Flip() const { return displayControllerFlipped; }
    // Mirrors the object: swaps footprint ("footprint" / "footprint.flip") and display state.
    void SetFlip(bool value);

    // Marks (enable) or clears the box's tiles as obstacles and restarts the routes across it;
    // only with a world, for an obstacle structure whose box starts at x >= 0.
    void SetFootprint(Simulation* simulation, bool enable);
    // Enclosures around the box; adding when one exists only re-checks it, one that did not
    // initialise is dropped, removing when none exists does nothing.
    void AddScaffolding(Simulation& simulation);
    void RemoveScaffolding(Simulation& simulation);
    void AddFence(Simulation& simulation);
    void RemoveFence(Simulation& simulation);
    const std::shared_ptr<Scaffolding>& TheScaffolding() const { return scaffolding; }
    const std::shared_ptr<Fence>& TheFence() const { return fence; }
    // Variable "path" := null, so the next move searches anew.
    void ClearPathInfo();

    // --- Selection, hits and interaction ----------------------------------------------------
    town::InteractionState& InteractionState() const { return *interactionState; }
    // Smaller wins a tap: the state's place among the prioritised states (8 when absent),
    // + 8 when a tap can do nothing, + the baggage.
    int32_t SelectionPriority() const;
    // The complement of the state's place among the resident states in rising temptation
    // priority (-1 for "wait_bonus" .. -11 for "not_tempted"); 0 for any other state.
    int32_t TemptationPriority() const;
    int32_t SelectionPriorityBaggage() const { return selectionPriorityBaggage; }
    void SetSelectionPriorityBaggage(int32_t value) { selectionPriorityBaggage = value; }
    bool SimulatedQueryable() const { return simulatedQueryable; }
    void SetSimulatedQueryable(bool value) { simulatedQueryable = value; }
    bool IsSwarmManaged() const { return swarmManaged; }
    void SetIsSwarmManaged(bool value) { swarmManaged = value; }
    bool UseFootprintIntersection() const { return useFootprintIntersection; }
    void SetUseFootprintIntersection(bool value) { useFootprintIntersection = value; }

    // Hit test of a tap ray: the main display, else the shown thought bubble, else (when
    // UseFootprintIntersection is on) the footprint.
    bool Intersects(const platform::Ray& ray) const;
    // The ray meets the ground ahead of its origin strictly inside the box in x and y.
    bool IntersectsFootprint(const platform::Ray& ray) const;

    void AddClickListener(ClickListener callback);
    // True when it was registered.
    bool RemoveClickListener(const ClickListener& callback);
    // A copy, so callbacks may remove themselves while they run.
    std::vector<ClickListener> ClickListeners() const { return clickListeners; }

    // Public fields that the kinds' states read and write.
    // A wish forced by guidance; read and cleared by the resident states.
    std::optional<int32_t> forcedWish;
    bool showUnavailableIcon = false;
    // The rush offer a priming state prepared; null when none.
    std::shared_ptr<RushParameters> rushParameters;
    TimebarMixinArgs timebarMixinArgs;
    NamebarMixinArgs m_pNamebarMixinArgs;
    // The command taken from the queue and not yet consumed by a state; states clear it.
    CommandPtr command;
    // Builds the object's triggers.
    TriggerableMixin triggerable;
    // A resident task's bonus reward waiting to be collected.
    RewardPtr taskBonusReward;
    // The box at which the scene last filed the object; kept by the scene, (0, 0, 0, 0) at
    // first.
    AlignedBox prevSceneBox;
    // A structure that blocks placement: the scene files it among the placement blockers.
    bool BlocksPlacement() const;
    uint32_t simFlags = 0;

    // --- Presentation (SimulatedDisplay*.cpp) ---------------------------------------------
    // Construction, step 4 and 5 (the constructor calls these in this order, between its own
    // reads): "dropshadow"; then, after "machine", every display key from
    // "thought_display_movement" to the debug sprites; then, after "point_of_interest",
    // "worker_spawner" and "is_waypoint", "fx.producing.position_offset" and the seven particle
    // request delegates. A display key whose value is empty means no such display.
    void ConstructDropShadow(Simulation& world);
    void ConstructDisplays(Simulation& world);
    void ConstructParticles(Simulation& world);

    // The object's particle clients (SimulatedParticleDelegates.h): where its effects play and
    // whether they are visible. Requests hold them by shared handle; after Destroy they answer
    // the place the object was torn down at.
    class ParticleSystemRequestDelegate;
    class RewardParticleRequestDelegate;
    class ThoughtBubblePopParticleRequestDelegate;
    class EatParticleRequestDelegate;
    class ActivateParticleRequestDelegate;
    class SimulatedParticleRequestDelegate;

    static constexpr platform::Color BLOCKER_COLOR{1.0f, 0.55f, 0.45f, 1.0f};

    // A screen offset to a world vector: the camera's right axis x (x x 0.1302), up axis x
    // (y x 0.1302), forward axis x z, the factor applied in double precision. Without a camera
    // the world camera's standard orientation is used.
    static platform::Vector3 CameraOffsetToWorldVector(platform::Vector3 offset,
                                                       const platform::Camera* camera);
    // First-frame set-up: the world offsets not yet computed (the item bubble 1 unit and the
    // mask 2 units nearer the camera than the bubble), then FIRST_ANIMATE is cleared.
    void FirstAnimate(Simulation& simulation);
    // The main display at rest: box centre + display offset (- texture origin when asked).
    void PlaceAtRest(bool withTextureOrigin);
    // Per-frame placement: a resting object at its box centre (plus the state's offset while
    // FORCE_ANIMATE_ACTION), a moving one between its two positions; then the bounces. A world
    // offset it needs that the set-up has not computed is an InvalidOperationException.
    void Animate(Simulation& simulation);
    // Places the thought bubble, its mask and its item bubble; nothing for an object without
    // both a bubble and an item bubble.
    void AnimateOtherControllers(Simulation& simulation);
    void AnimateDebugHitBox(Simulation& simulation);
    // On: the state adds its offset every frame. Off: the display back at rest.
    void EnableAnimateAction(bool enable);
    // Re-seats a resting object after a rotation or a refused move.
    void FlipWarp(Simulation& simulation);
    // Recomputes the bubble's world offset from its screen offset with the current camera.
    void SetDisplayOffsetWorld(Simulation& simulation);

    const std::shared_ptr<IDisplayController>& DisplayController() const {
        return displayController;
    }
    const std::shared_ptr<IDisplayController>& ThoughtDisplayController() const {
        return thoughtDisplayController;
    }
    const std::shared_ptr<IDisplayController>& ThoughtMaskDisplayController() const {
        return thoughtMaskDisplayController;
    }
    const std::shared_ptr<IDisplayController>& ThoughtItemBubbleDisplayController() const {
        return thoughtItemBubbleDisplayController;
    }
    const std::shared_ptr<IDisplayController>& DropShadowDisplayController() const {
        return dropShadowDisplayController;
    }
    // The world offsets read zero while not computed.
    platform::Vector3 ThoughtDisplayOffsetWorld() const;
    platform::Vector2 ThoughtDisplayOffsetScreen() const;
    platform::Vector2 ThoughtMaskDisplayOffsetScreen() const;
    platform::Vector3 ThoughtMaskDisplayOffsetWorld() const;
    platform::Vector3 DisplayOffsetWorld() const;
    platform::Vector3 TextureOriginWorld() const;
    // Of the main display; 0 without one.
    float Width() const;
    float Height() const;

    // Shows the state (an upgraded building its "upgrade" + level instead), through the
    // modifier and with the extension; switches the hit mesh the blueprint names for it and the
    // drop shadow with it.
    void DisplayState(const std::optional<std::string>& state);
    // The main display's state name (modifier and extension included); none without one.
    std::optional<std::string> GetDisplayState() const;
    const std::optional<std::string>& StateModifierString() const { return mStateModifierString; }
    void SetStateModifierString(std::optional<std::string> format) {
        mStateModifierString = std::move(format);
    }
    // The modifier applied to the state when one is set, else the state.
    std::optional<std::string> UseStateModifierString(
        const std::optional<std::string>& state) const;
    // The bubble, its mask and its item bubble show the state; a bubble that appears is placed
    // at once. Nothing for an object without both a bubble and an item bubble.
    void DisplayThoughtState(const std::optional<std::string>& state, Simulation& simulation);
    // The same, then the bubble's subject picture becomes the material and the item bubble
    // shows the state.
    void DisplayThoughtState(const std::optional<std::string>& overrideSubjectMaterial,
                             const std::optional<std::string>& state, Simulation& simulation);
    void DisplayThoughtItemBubbleState(const std::optional<std::string>& state,
                                       Simulation& simulation);

    bool Visible() const { return visible; }
    // Shows or hides the main display; the drop shadow follows at alpha 0.7.
    void SetVisible(bool value);
    // Of the main display; writing also tints the shown bubble, mask and item bubble.
    float Alpha() const;
    void SetAlpha(float value);
    platform::Color Color() const;
    void SetColor(platform::Color value);
    // Dresses a skinned character in the costume (none undresses it); other displays ignore it.
    void SetCostume(const CostumeManager::Costume* costume);

    // The tap bounce: the full bounce, its press-down and its release half, stamped with the
    // local clock (platform::Clock, replaceable in tests).
    void Bounce();
    void BounceStart();
    void BounceEnd();
    // Starts the release half when the press-down half ran and the release half has not.
    void BounceCleanup();
    // The display's scale, x negated while flipped; nothing on a non-scaling device.
    void AnimateScaleAndFlip(platform::Vector3 scale);
    void AnimateBounce(Simulation& simulation);
    void AnimateBounceStart(Simulation& simulation);
    void AnimateBounceEnd(Simulation& simulation);

    // Whether this object shows the footprint plane; one sprite serves all objects, so showing
    // it for one object takes it from another.
    bool FootprintVisible() const;
    void SetFootprintVisible(bool value);
    // Tints the plane while this object shows it; the colour is kept for when it shows it again.
    platform::Color FootprintColor() const { return footprintColor; }
    void SetFootprintColor(platform::Color color);
    // Marks the object as blocking a placement; clearing restores the earlier colour.
    void BlockerHighlight();
    void ClearBlockerHighlight();

    // The widgets over the object, made on first use from their templates and named after the
    // identity; each call makes them active.
    std::shared_ptr<KXGUILabel> DynamicThinkingLabel();
    std::shared_ptr<KXGUILabel> DynamicThinkingSkipLabel();
    std::shared_ptr<KXGUILabel> DynamicThinkingSkipJjCounter();
    std::shared_ptr<KXGUIAtlasImage> DynamicThinkingIcon();
    std::shared_ptr<KXGUIButton> ThinkingGhostButton();
    void RemoveDynamicThinkingElements();

    // On: requests the blueprint's "fx.producing" effect (when it has one); off: withdraws it.
    void EnableParticles(Simulation& simulation, bool particlesEnabled);
    const ParticleSystemManager::RequestHandle& ParticlesRequest() const {
        return particlesRequest;
    }

    // Debug overlays (only with KXSettings::DebugDisplayControllers on).
    void SetDebugHitBoxesVisible(bool value);
    void SetDebugFootprintsVisible(bool value);
    void UpdateDebugFootprint();

    // The object's billboard rule for its main display and mask: flat art is faced along its
    // footprint's diagonal and widened by the angle.
    void BillboardDelegate(platform::Transform& node, IDisplayController& display);

    void DestroyDisplayControllers();
    // Tears the visuals down, withdraws the particle, activate, reward, dust and stars
    // requests (thought-pop and eat requests play out where the object was), then clears the
    // command in hand.
    void Destroy(Simulation& simulation);

    std::shared_ptr<ParticleSystemRequestDelegate> particleSystemRequestDelegate;
    std::shared_ptr<RewardParticleRequestDelegate> rewardParticleSystemRequestDelegate;
    std::shared_ptr<ThoughtBubblePopParticleRequestDelegate>
        thoughtBubblePopParticleRequestDelegate;
    std::shared_ptr<EatParticleRequestDelegate> eatParticleRequestDelegate;
    std::shared_ptr<ActivateParticleRequestDelegate> activateParticleSystemRequestDelegate;
    std::shared_ptr<SimulatedParticleRequestDelegate> starsParticleSystemRequestDelegate;
    std::shared_ptr<SimulatedParticleRequestDelegate> dustParticleSystemRequestDelegate;

    // The one footprint sprite of all objects; made on first use.
    static std::shared_ptr<BasicSprite> footprintDisplayControllerShared;

  private:
    // Detaches the particle clients when the object goes without Destroy.
    class PresentationLifetime {
      public:
        explicit PresentationLifetime(Simulated* owner) : owner(owner) {}
        PresentationLifetime(const PresentationLifetime&) = delete;
        PresentationLifetime& operator=(const PresentationLifetime&) = delete;
        ~PresentationLifetime();

      private:
        Simulated* owner;
    };

    // The world offsets not computed yet (the first-frame set-up without clearing its flag).
    void ComputeWorldOffsets(Simulation& simulation);
    // The world offset, or an InvalidOperationException naming it when not yet computed.
    static platform::Vector3 Computed(const std::optional<platform::Vector3>& offset,
                                      const char* name);
    void PlaceFootprintSprite();
    void ShowDebugOverlays();
    // The bounce half's scale at the seconds since its stamp; true once it ran out.
    bool RunBounce(const SplineInterpolator& spline, double startTime);
    std::shared_ptr<KXGUIElement> ThinkingWidget(std::shared_ptr<KXGUIElement>& widget,
                                                 const char* path, const char* suffix);
    // Every particle client answers from now on the place it would answer now (fresh) or the
    // place it answered last.
    void DetachParticleDelegates(bool fresh);

    platform::Vector3 displayOffsetScreen;
    std::optional<platform::Vector3> displayOffsetWorld;
    platform::Vector3 textureOriginScreen;
    std::optional<platform::Vector3> textureOriginWorld;
    std::shared_ptr<IDisplayController> displayController;
    std::string displayControllerExtension = DC_EXT_NONE;
    std::shared_ptr<IDisplayController> footprintDisplayController;
    std::shared_ptr<IDisplayController> dropShadowDisplayController;
    std::optional<std::string> mStateModifierString;
    bool visible = false;

    platform::Vector3 thoughtDisplayOffsetScreen;
    std::optional<platform::Vector3> thoughtDisplayOffsetWorld;
    platform::Vector3 thoughtMaskDisplayOffsetScreen;
    std::optional<platform::Vector3> thoughtMaskDisplayOffsetWorld;
    platform::Vector3 thoughtItemBubbleDisplayOffsetScreen{0.0f, -5.0f, 0.01f};
    std::optional<platform::Vector3> thoughtItemBubbleDisplayOffsetWorld;
    std::shared_ptr<PeriodicPattern> periodicMovement;
    std::shared_ptr<PeriodicPattern> thoughtItemBubbleScalingMajor;
    std::shared_ptr<PeriodicPattern> thoughtItemBubbleScalingMinor;
    std::shared_ptr<IDisplayController> thoughtDisplayController;
    std::shared_ptr<IDisplayController> thoughtMaskDisplayController;
    std::shared_ptr<IDisplayController> thoughtItemBubbleDisplayController;

    std::shared_ptr<KXGUIElement> thinkingLabel;
    std::shared_ptr<KXGUIElement> thinkingSkipLabel;
    std::shared_ptr<KXGUIElement> thinkingSkipJjCounter;
    std::shared_ptr<KXGUIElement> thinkingIcon;
    std::shared_ptr<KXGUIElement> thinkingGhostButton;

    // Local clock seconds (platform::Clock::RealtimeSinceStartup).
    double bounceStartTime = 0.0;
    double bounceStartStartTime = 0.0;
    double bounceEndStartTime = 0.0;
    bool calledBounceStart = false;
    platform::Color originalColor = platform::Color::white;
    platform::Color footprintColor = COLOR_FOOTPRINT_FREE;

    ParticleSystemManager::RequestHandle particlesRequest;
    platform::Vector3 particleDisplayOffsetScreen;
    std::optional<platform::Vector3> particleDisplayOffsetWorld;

    std::shared_ptr<IDisplayController> debugQuadHitBoxDisplayController;
    std::shared_ptr<IDisplayController> debugThoughtBoxDisplayController;
    std::shared_ptr<IDisplayController> debugAlignedBoxDisplayController;
    bool debugHitBoxesVisible = false;
    bool debugFootprintsVisible = false;
    std::optional<std::string> hitMeshName;
    bool separateTap = false;
    // The object that shows the shared footprint sprite; null when none does.
    static Simulated* footprintOwner;
    // Last, so it goes first: the displays are still there when it detaches the clients.
    PresentationLifetime presentationLifetime{this};

  public:
    // --- end of presentation ---------------------------------------------------------------

  private:
    // box and snapBox from the footprint; the enclosures follow.
    void UpdateBoxes();
    void UpdateEnclosureBoxes();

    EntityPtr entity;
    std::vector<ClickListener> clickListeners;
    // [0] the previous position, [1] the current one.
    platform::Vector2 position[2];
    platform::Vector2 snapPosition;
    platform::Vector2 pointOfInterestOffset;
    bool workerSpawner = false;
    bool isWaypoint = true;
    bool simulatedQueryable = false;
    std::optional<AlignedBox> footprint;
    AlignedBox box{-1.0f, 1.0f, -1.0f, 1.0f};
    AlignedBox snapBox{-1.0f, 1.0f, -1.0f, 1.0f};
    std::deque<CommandPtr> commands;
    std::shared_ptr<Machine> machine;
    StateAction* action = nullptr;
    std::unordered_map<StateAction*, std::deque<CommandPtr>> delegatedCommands;
    // Drawn mirrored (Flip).
    bool displayControllerFlipped = false;
    std::unique_ptr<town::InteractionState> interactionState;
    int32_t selectionPriorityBaggage = 0;
    std::vector<PendingCommand> pendingCommands;
    std::shared_ptr<Scaffolding> scaffolding;
    std::shared_ptr<Fence> fence;
    bool useFootprintIntersection = false;
    bool swarmManaged = false;
};

}  // namespace town
