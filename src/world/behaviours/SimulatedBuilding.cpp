/*
 * Holds the shared state objects of buildings and brings saved buildings, their workers and their
 * residents into the world. Load picks the state table and the starting state from the entity's
 * data, then gives a building under construction or upgrade a worker and queues the commands that
 * end the job. The worker's identity is kept in the building's WORKER variable, which Load writes
 * and Employee reads back. Residents are tied to a building the other way round: each one names
 * its residence, so FindResidents has to search the world for them.
 */
#include "world/behaviours/SimulatedBuilding.h"

#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"
#include "world/behaviours/BuildingActivationStates.h"
#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/BuildingCraftingStates.h"
#include "world/behaviours/BuildingReflectingState.h"
#include "world/behaviours/BuildingRentStates.h"
#include "world/behaviours/BuildingReplacingStates.h"
#include "world/behaviours/BuildingTaskFeedStates.h"
#include "world/behaviours/BuildingUpgradingState.h"
#include "world/behaviours/BuildingVisitStates.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/BuildingAction.h"
#include "world/simulation/FarmUnits.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/EmployCommand.h"
#include "world/simulation/commands/ErectCommand.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Building = Simulated::Building;

// The states are made in this one file, so they exist before the first table is built.
const std::shared_ptr<Building::PlacingAction> Building::Placing =
    std::make_shared<PlacingAction>();
// make_shared needs the complete class of each state, which is why the headers defining the states
// are included above.
const std::shared_ptr<Building::ErectingState> Building::Erecting =
    std::make_shared<ErectingState>();
const std::shared_ptr<Building::RushingBuildState> Building::RushingBuild =
    std::make_shared<RushingBuildState>();
const std::shared_ptr<Building::PrimeErectingState> Building::PrimeErecting =
    std::make_shared<PrimeErectingState>();
const std::shared_ptr<Building::PrimeErectingStateFriend> Building::PrimeErectingFriend =
    std::make_shared<PrimeErectingStateFriend>();
const std::shared_ptr<Building::InactiveState> Building::Inactive =
    std::make_shared<InactiveState>();
const std::shared_ptr<Building::FriendsParkInactiveState> Building::FriendParkInactive =
    std::make_shared<FriendsParkInactiveState>();
const std::shared_ptr<Building::ActivatingState> Building::Activating =
    std::make_shared<ActivatingState>();
const std::shared_ptr<Building::ActiveState> Building::Active = std::make_shared<ActiveState>();
const std::shared_ptr<Building::RequestingInterfaceState> Building::RequestingInterface =
    std::make_shared<RequestingInterfaceState>();
const std::shared_ptr<Building::ReflectingState> Building::Reflecting =
    std::make_shared<ReflectingState>();
const std::shared_ptr<Building::ProducingState> Building::Producing =
    std::make_shared<ProducingState>();
const std::shared_ptr<Building::ProducedState> Building::Produced =
    std::make_shared<ProducedState>();
const std::shared_ptr<Building::RushingProductState> Building::RushingProduct =
    std::make_shared<RushingProductState>();
const std::shared_ptr<Building::CraftingState> Building::Crafting =
    std::make_shared<CraftingState>();
const std::shared_ptr<Building::CraftCyclingState> Building::CraftCycling =
    std::make_shared<CraftCyclingState>();
const std::shared_ptr<Building::CraftingCollectState> Building::CraftingCollect =
    std::make_shared<CraftingCollectState>();
const std::shared_ptr<Building::CraftedState> Building::Crafted = std::make_shared<CraftedState>();
const std::shared_ptr<Building::RushingCraftState> Building::RushingCraft =
    std::make_shared<RushingCraftState>();
const std::shared_ptr<Building::ReplacingState> Building::Replacing =
    std::make_shared<ReplacingState>();
const std::shared_ptr<Building::ReactivatingState> Building::Reactivating =
    std::make_shared<ReactivatingState>();
const std::shared_ptr<Building::TaskFeedState> Building::TaskFeed =
    std::make_shared<TaskFeedState>();
const std::shared_ptr<Building::TaskFeedCollectingState> Building::TaskFeedCollecting =
    std::make_shared<TaskFeedCollectingState>();
const std::shared_ptr<Building::UpgradingState> Building::Upgrading =
    std::make_shared<UpgradingState>();

// A task may put its own display state in place of the given one. Without a task service, or when
// the service has no answer, the given state is shown: "idle" stays "idle".
void Building::ShowWithTask(Simulation& simulation, Simulated& building, const std::string& state) {
    std::optional<std::string> shown;
    if (TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation))
        shown = tasks->TaskDisplayState(building.Id(), state);
    building.DisplayState(shown ? *shown : state);
}

// Gives none in three cases: the variable was never set, it holds null, or it holds something
// other than an Identity. A returned identity does not prove that the worker is still in the
// world; AdjustWorkerPosition looks that up itself.
std::optional<Identity> Building::Employee(const Simulated& building) {
    Value worker;
    if (!building.Variable().TryGetValue(WORKER, worker)) return std::nullopt;
    std::shared_ptr<Identity> id = worker.AsObject<Identity>();
    if (!id) return std::nullopt;
    return *id;
}

// The entity must already carry the building, erectable and activatable decorators, as they are
// used here without a check. The choice of state reads MVUtils::EpochTime() itself while the
// worker's delay counts from utcNow, so callers need to pass the current time on that same clock.
std::shared_ptr<Simulated> Building::Load(const EntityPtr& buildingEntity, Simulation& simulation,
                                          const platform::Vector2& position, bool flip,
                                          uint64_t utcNow) {
    // A saved flip is dropped when the building's definition does not allow flipping.
    const bool shownFlipped = flip && buildingEntity->GetDecorator<BuildingEntity>()->Flippable();
    auto erectable = buildingEntity->GetDecorator<ErectableDecorator>();
    // Zero means the building has not been opened yet, so it resumes its construction whatever its
    // upgrade data say.
    const bool activated = buildingEntity->GetDecorator<ActivatableDecorator>()->Activated() != 0;
    // An annex's table has neither "prime_erecting" nor "upgrading": one saved before it was
    // opened resumes its construction in "erecting", and an annex is never upgraded.
    const bool annex = PropertyBag::GetObject<Machine>(buildingEntity->Invariable(), "machine") ==
                       EntityManager::AnnexMachine;
    const StateActionTablePtr& table =
        annex ? EntityManager::AnnexActions : EntityManager::BuildingActions;
    const char* name = annex ? BuildingAction::ERECTING : BuildingAction::PRIME_ERECTING;
    if (activated) {
        // An upgrade resumes only while its end lies strictly ahead. With an end of 1000, a load
        // at 999 gives "upgrading", but at 1000 the building starts in "reflecting" like any other
        // opened one.
        const std::optional<uint64_t> upgradeEnd = erectable->UpgradeCompleteTime();
        const bool upgrading = !annex && erectable->UpgradeTime() != 0 && upgradeEnd &&
                               *upgradeEnd > MVUtils::EpochTime();
        name = upgrading ? BuildingAction::UPGRADING : BuildingAction::REFLECTING;
    }
    if (KXSettings::ConsoleLoggingEnabled)
        MVUtils::DebugLog(Value("Loading building(name=" + buildingEntity->Name().value_or("") +
                                ", id=" + buildingEntity->Id().ToString() + ", did=" +
                                std::to_string(buildingEntity->DefinitionId()) + ", state=" + name),
                          MVUtils::LogFilter::Buildings);

    // The name has to be a key of the chosen table, so a new starting state must be added to the
    // annex table too if an annex can reach it.
    std::shared_ptr<Simulated> simulated =
        simulation.CreateSimulated(buildingEntity, table->at(name).get(), position);
    simulated->SetPosition(position);
    simulated->SetVisible(true);
    simulated->SetFlip(shownFlipped);
    simulated->simFlags |= Simulated::FIRST_ANIMATE;

    const bool underConstruction = !activated;
    // The std::string makes this a comparison of text; two plain const char pointers would be
    // compared by address.
    if (underConstruction || name == std::string(BuildingAction::UPGRADING)) {
        Value stored;
        // A worker is spawned only when none is recorded. A recorded one is kept, and no new
        // commands are queued for it.
        if (!simulated->Variable().TryGetValue(WORKER, stored) || stored.IsNull()) {
            std::shared_ptr<Simulated> worker = simulation.SpawnWorker(*simulated);
            // Construction and upgrade keep separate times, so the same choice is made for the end
            // and for the fallback length. With an end of 1500 and utcNow 1200 the delay is 300;
            // with no end stored, the full length is waited.
            const std::optional<uint64_t> complete = underConstruction
                                                         ? erectable->ErectionCompleteTime()
                                                         : erectable->UpgradeCompleteTime();
            // Wraps round when the complete time is past: the commands fall due at once.
            const uint64_t left = complete ? *complete - utcNow
                                           : (underConstruction ? erectable->ErectionTime()
                                                                : erectable->UpgradeTime());
            CommandRouter& router = simulation.Router();
            const Identity& id = simulated->Id();
            const Identity& workerId = worker->Id();
            // The building is told of its worker at once and the worker starts erecting at once.
            // Complete and Return go from the building to the worker with the same delay, so the
            // job's end and the worker's release fall due together.
            router.Send(EmployCommand::Create(Identity::Null(), id, workerId));
            router.Send(CompleteCommand::Create(id, workerId), left);
            router.Send(ReturnCommand::Create(id, workerId), left);
            router.Send(ErectCommand::Create(workerId, workerId, Identity::Null(), 0));
            // Must come before AdjustWorkerPosition, which finds the worker through this variable.
            // Employee expects a shared Identity object here, not a string.
            simulated->Variable().SetItem(WORKER,
                                          Value::FromObject(std::make_shared<Identity>(workerId)));
        }
        // Runs for a worker recorded earlier as well as for a new one, so both end up at the
        // building's point of interest.
        AdjustWorkerPosition(*simulated, simulation);
    }
    // Comes after position and flip are set, so that the footprint is laid for the final
    // placement.
    simulated->SetFootprint(&simulation, true);
    return simulated;
}

// Does nothing when no worker is recorded or the recorded one is not in the world. The position is
// written only if it differs.
void Building::AdjustWorkerPosition(Simulated& building, Simulation& simulation) {
    const std::optional<Identity> id = Employee(building);
    Simulated* worker = id ? simulation.FindSimulated(*id) : nullptr;
    if (!worker) return;
    const platform::Vector2 at = building.PointOfInterest();
    if (worker->Position() != at) worker->SetPosition(at);
}

// Brings back an existing resident, or creates one from its definition when no instance is given.
// Null means that nobody was added: no definition id (needed even with an instance), a disabled
// resident, a new one whose definition is already in the world, or a failed Resident::Load. The
// returned pointer does not own the resident.
Simulated* Building::TryAddResident(Simulation& simulation, Simulated& building,
                                    std::optional<int32_t> residentDid,
                                    const std::optional<Identity>& existingResidentInstance) {
    if (!residentDid) return nullptr;
    const uint64_t now = MVUtils::EpochTime();
    EntityPtr entity;
    std::shared_ptr<ResidentEntity> resident;
    std::optional<uint64_t> fullnessLength;
    if (existingResidentInstance) {
        entity = simulation.EntityManager()->GetEntity(*existingResidentInstance);
        // An identity that leads to no entity, or to one that is not a resident, is an error in
        // the caller's data and throws instead of returning null.
        if (!entity || !entity->HasDecorator<ResidentEntity>())
            throw InvalidCastException(existingResidentInstance->ToString() +
                                       " is not a resident entity");
        resident = entity->GetDecorator<ResidentEntity>();
        if (resident->Disabled()) return nullptr;
        // Only an existing resident brings a fullness length; for a new one it stays empty.
        fullnessLength = resident->FullnessLength();
    } else {
        // Allows one resident of a definition at a time, and is checked before Create so that no
        // entity is made for a duplicate.
        if (simulation.FindSimulated(residentDid)) return nullptr;
        entity =
            simulation.EntityManager()->Create(EntityType::RESIDENT, *residentDid, nullptr, true);
        resident = entity->GetDecorator<ResidentEntity>();
        if (resident->Disabled()) return nullptr;
        // A new resident starts with no wish, no earlier wish and no bonus, and is hungry from
        // this moment: created at 5000, its HungryAt is 5000.
        resident->SetHungerResourceId(std::nullopt);
        resident->SetPreviousResourceId(std::nullopt);
        resident->SetWishExpiresAt(std::nullopt);
        resident->SetHungryAt(now);
        resident->SetMatchBonus(nullptr);
    }
    // Both branches leave their values on the entity, so one call serves the stored and the fresh
    // resident.
    std::shared_ptr<Simulated> simulated = Resident::Load(
        entity, building.Id(), resident->WishExpiresAt(), resident->HungerResourceId(),
        resident->PreviousResourceId(), resident->HungryAt(), fullnessLength,
        resident->MatchBonus(), simulation, now);
    if (!simulated) return nullptr;
    simulated->SetPosition(building.PointOfInterest());
    simulated->SetVisible(true);
    return simulated.get();
}

// Goes through every object in the world unless the building's definition has no residents, so it
// is costly to call often. The pointers do not own the residents and should not be kept after the
// world changes.
std::vector<Simulated*> Building::FindResidents(Simulation& simulation, Simulated& building) {
    std::vector<Simulated*> residents;
    if (!building.GetEntity<BuildingEntity>()->HasResident()) return residents;
    for (const std::shared_ptr<Simulated>& simulated : simulation.GetSimulateds()) {
        if (!simulated->HasEntity<ResidentEntity>()) continue;
        if (simulated->GetEntity<ResidentEntity>()->Residence() == building.Id())
            residents.push_back(simulated.get());
    }
    return residents;
}

// Gets the game state dictionary and no Simulation, so it puts nobody into the running world;
// TryAddResident does that.
void Building::AddResidentToGameState(const DictPtr& gameState, const Identity& residentId,
                                      int32_t residentDid, const Identity& residenceId,
                                      uint64_t residentHungryTime) {
    FarmUnits::Add(gameState, residentId, residentDid, residenceId, residentHungryTime);
}

// Takes the building's id as text, unlike the adding method, and leaves residents already walking
// in the world to the caller.
void Building::RemoveResidentsFromGameState(const DictPtr& gameState,
                                            const std::string& buildingId) {
    FarmUnits::RemoveLivingIn(gameState, buildingId);
}

}  // namespace town
