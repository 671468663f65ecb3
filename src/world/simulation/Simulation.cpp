// The world's construction, its registry of world objects and the commands set aside at load.
#include "world/simulation/Simulation.h"

#include <algorithm>
#include <utility>

#include "content/EntityManager.h"
#include "economy/rewards/RewardDropManager.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Exception.h"
#include "presentation/ParticleSystemManager.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/grid/Waypoint.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

// A handle that does not own: the world only keeps what it is given.
template <class T>
std::shared_ptr<T> Kept(T* pointer) {
    // The aliasing constructor with an empty owner gives a pointer without a control block:
    // use_count is 0, copies never delete the target, and a null pointer stays null. The target
    // must therefore outlive every copy.
    return std::shared_ptr<T>(std::shared_ptr<T>(), pointer);
}

}  // namespace

// Leaves scene and terrain null, which is why AddSimulated, RemoveSimulated and Clear test them
// before use.
Simulation::Simulation() = default;

Simulation::Simulation(ModifyGameStateFunction modifyGameState,
                       ModifyGameStateSimulatedFunction modifyGameStateSimulated,
                       RecordBufferAction recordAction, Game* game,
                       town::EntityManager* entityManager, TriggerRouter* triggerRouter,
                       ResourceManager* resourceManager, ItemDropManager* dropManager,
                       SoundEffectManager* soundEffectManager,
                       ResourceCalculatorManager* resourceCalculatorManager,
                       CraftingManager* craftManager, MovieManager* movieManager,
                       FeatureManager* featureManager, Catalog* catalog, RewardCap* rewardCap,
                       std::shared_ptr<platform::Camera> camera, town::Terrain* terrain,
                       int32_t depth, KXAnalytics* analytics, KXGUIScreen* scratchScreen,
                       EnclosureManager* enclosureManager)
    : RecordAction(std::move(recordAction)),
      ModifyGameStateSimulated(std::move(modifyGameStateSimulated)),
      ModifyGameState(std::move(modifyGameState)),
      game(game),
      triggerRouter(triggerRouter),
      resourceManager(Kept(resourceManager)),
      analytics(analytics),
      soundEffectManager(soundEffectManager),
      resourceCalculatorManager(resourceCalculatorManager),
      craftManager(Kept(craftManager)),
      featureManager(featureManager),
      movieManager(Kept(movieManager)),
      enclosureManager(enclosureManager),
      catalog(catalog),
      scratchScreen(scratchScreen),
      rewardCap(Kept(rewardCap)),
      entityManager(entityManager),
      dropManager(dropManager),
      camera(std::move(camera)),
      terrain(terrain) {
    // Has to come before the scene is made, because the next line dereferences the terrain to pass
    // it on.
    if (!terrain) throw NullReferenceException("Simulation needs a terrain");
    scene = std::make_shared<town::Scene>(*terrain, depth);
    particleSystemManager = std::make_shared<ParticleSystemManager>();
    rewardDropManager = std::make_shared<RewardDropManager>();
    bounceInterpolator.LoadData("bounce.json");
    bounceStartInterpolator.LoadData("bounce_start.json");
    bounceEndInterpolator.LoadData("bounce_end.json");
}

Simulation::~Simulation() = default;

// Takes the starting state from the caller, where SetSimulated reads it from the blueprint's
// "action". The object is registered before the state is entered, so code run by the entry can
// already find it in this world and reach it through the router.
std::shared_ptr<Simulated> Simulation::CreateSimulated(EntityPtr entity,
                                                       Simulated::StateAction* initialState,
                                                       const platform::Vector2& position) {
    auto simulated = std::make_shared<Simulated>(*this, std::move(entity), position);
    AddSimulated(simulated);
    simulated->DisplayState(std::string("default"));
    simulated->EnterInitialState(initialState, *this);
    return simulated;
}

std::shared_ptr<Simulated> Simulation::CreateSimulated(const std::string& blueprint,
                                                       const platform::Vector2& position) {
    // Tested before anything is created, since a bare world has no entity manager until the caller
    // sets one.
    if (!entityManager) throw NullReferenceException("Simulation has no entity manager");
    EntityPtr entity = entityManager->Create(blueprint, true);
    return SetSimulated(std::make_shared<Simulated>(*this, std::move(entity), position));
}

std::shared_ptr<Simulated> Simulation::CreateSimulated(EntityType types, int32_t did,
                                                       const platform::Vector2& position) {
    if (!entityManager) throw NullReferenceException("Simulation has no entity manager");
    EntityPtr entity = entityManager->Create(types, did, true);
    return SetSimulated(std::make_shared<Simulated>(*this, std::move(entity), position));
}

// Returns the same object it was given, so the blueprint overloads of CreateSimulated can build,
// register and start an object in one expression. When "action" holds nothing, the object is
// registered but enters no state.
std::shared_ptr<Simulated> Simulation::SetSimulated(std::shared_ptr<Simulated> simulated) {
    if (!simulated) throw NullReferenceException("SetSimulated needs an object");
    // Read first, so a blueprint without a usable state leaves the world unchanged.
    std::shared_ptr<Simulated::StateAction> state =
        PropertyBag::GetObject<Simulated::StateAction>(simulated->Invariable(), "action");
    AddSimulated(simulated);
    // The local shared_ptr keeps the state alive for the whole call, as EnterInitialState gets
    // only the raw pointer.
    if (state) simulated->EnterInitialState(state.get(), *this);
    return simulated;
}

void Simulation::AddSimulated(std::shared_ptr<Simulated> simulated) {
    if (!simulated) throw NullReferenceException("AddSimulated needs an object");
    // This reference is used after the shared_ptr has been moved into the list, when the parameter
    // itself is null. The object does not move, so the reference stays good.
    Simulated& added = *simulated;
    // Checked before any table changes, so a duplicate saved label leaves nothing behind.
    if (byIdentity.count(added.Id()) != 0)
        throw ArgumentException("An item with the same key has already been added. Key: " +
                                added.Id().ToString());
    if (added.WorkerSpawner()) AddWorkerSpawner(added);
    simulateds.push_back(std::move(simulated));
    // The table holds a raw pointer that is valid only while the list owns the object, so an entry
    // must leave both together.
    byIdentity.emplace(added.Id(), &added);
    if (added.IsWaypoint()) AddWaypoint(added);
    if (scene) scene->Add(added);
    router.Register(added);
}

// Compares the address as well as the identity: a second object carrying the identity of a
// registered one is not held, and RemoveSimulated then leaves the registered one alone.
bool Simulation::Holds(const Simulated& simulated) const {
    auto found = byIdentity.find(simulated.Id());
    return found != byIdentity.end() && found->second == &simulated;
}

void Simulation::RemoveSimulated(Simulated& simulated) {
    if (!Holds(simulated)) return;
    // Asks the waypoint table, keyed by the identity's text, instead of IsWaypoint, so the removal
    // depends on what is registered and not on what the object now says of itself.
    if (waypointDictionary.count(simulated.Id().Describe()) != 0) RemoveWaypoint(simulated);
    auto found =
        std::find_if(simulateds.begin(), simulateds.end(),
                     [&](const std::shared_ptr<Simulated>& s) { return s.get() == &simulated; });
    // Kept alive until it is out of the router and the scene and torn down.
    std::shared_ptr<Simulated> removed = *found;
    // Erasing shifts the later objects down and invalidates iterators into the list, so a caller
    // must not remove objects while looping over GetSimulateds.
    simulateds.erase(found);
    byIdentity.erase(removed->Id());
    router.Unregister(*removed);
    if (scene) scene->Remove(*removed);
    removed->Destroy(*this);
    // One in this step's list lives until the step ends, as the list's share kept it.
    if (stepping) {
        // An object registered during the step is missing from the copy, and its share here simply
        // ends with this function. One that is listed is kept with its index: the third entry of
        // the copy is stored with place 2.
        auto listed = std::find(simulatedsCopy.begin(), simulatedsCopy.end(), removed.get());
        if (listed != simulatedsCopy.end())
            removedInStep.emplace_back(listed - simulatedsCopy.begin(), std::move(removed));
    }
}

Simulated* Simulation::FindSimulated(const Identity& id) const {
    // Compared by text, so the null identity is not made anew for every lookup.
    if (id.HasText() && id.Describe() == Identity::kNullText) return nullptr;
    // A hash lookup, unlike the overloads by definition id, which walk the whole list.
    auto found = byIdentity.find(id);
    return found == byIdentity.end() ? nullptr : found->second;
}

Simulated* Simulation::FindSimulated(std::optional<int32_t> did) const {
    // Only a missing value ends the search early; a definition id of 0 is looked for like any
    // other number.
    if (!did) return nullptr;
    for (const std::shared_ptr<Simulated>& simulated : simulateds) {
        // The type is not looked at, so when objects of different types share a definition id, the
        // one registered earliest is returned.
        if (simulated->Entity()->DefinitionId() == *did) return simulated.get();
    }
    return nullptr;
}

Simulated* Simulation::FindSimulated(std::optional<int32_t> did, EntityType type) const {
    if (!did) return nullptr;
    for (const std::shared_ptr<Simulated>& simulated : simulateds) {
        const EntityPtr& entity = simulated->Entity();
        // Type is compared for equality, not as a mask, so an object that shares only some of the
        // flags asked for is passed over.
        if (entity->Type() == type && entity->DefinitionId() == *did) return simulated.get();
    }
    return nullptr;
}

std::vector<Simulated*> Simulation::FindAllSimulateds(int32_t did,
                                                      std::optional<EntityType> type) const {
    std::vector<Simulated*> found;
    for (const std::shared_ptr<Simulated>& simulated : simulateds) {
        const EntityPtr& entity = simulated->Entity();
        if (entity->DefinitionId() != did) continue;
        if (type && entity->Type() != *type) continue;
        // The result holds plain pointers that own nothing; removing an object from the world can
        // leave its pointer dangling. No match gives an empty vector.
        found.push_back(simulated.get());
    }
    return found;
}

void Simulation::Clear() {
    // Objects are torn down before the crowd manager and the terrain. The loop runs over the live
    // list, so Destroy must not register or remove objects. The list and the identity table keep
    // their entries, so lookups still find the objects afterwards.
    for (const std::shared_ptr<Simulated>& simulated : simulateds) simulated->Destroy(*this);
    SwarmManager::Cleanup();
    if (terrain) terrain->Destroy();
}

// Each object sends its own set-aside commands, in the order of registration. This too walks the
// live list, which must not grow or shrink until the loop is done.
void Simulation::SendPendingCommands() {
    for (const std::shared_ptr<Simulated>& simulated : simulateds)
        simulated->SendPendingCommands(*this);
}

void Simulation::ClearPendingTimebarsInSimulateds() {
    // Takes back only the action filed under SHOW_TIMEBAR; other actions waiting on the object are
    // not named here.
    for (const std::shared_ptr<Simulated>& simulated : simulateds)
        simulated->RemoveSimulateOnceAction(Simulated::SHOW_TIMEBAR);
}

// The counterpart for name bars, kept apart so that either kind can be dropped without the other.
void Simulation::ClearPendingNamebarsInSimulateds() {
    for (const std::shared_ptr<Simulated>& simulated : simulateds)
        simulated->RemoveSimulateOnceAction(Simulated::SHOW_NAMEBAR);
}

}  // namespace town
