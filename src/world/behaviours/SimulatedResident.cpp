/*
 * Brings a resident into the world and looks after its hunger timer and display modifier. Load
 * fills the entity first, then creates the object at the residence, enters the start state, and
 * finally logs content warnings and puts on the costume. The game services are looked up through
 * the simulation and may be null, in which case the step that needs them is skipped or falls back.
 * The content checks only write warnings and change nothing.
 */
#include "world/behaviours/SimulatedResident.h"

#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/ResidentTaskAccess.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

using Resident = Simulated::Resident;

// The state table of the running mode; a visited friend's town has no task states.
bool TasksInTable() {
    const StateActionTablePtr& table = EntityManager::ResidentActions;
    return table && table->contains("task_delegating");
}

// The start state: from the first active task, else the match bonus decides.
const char* StartState(Simulation& simulation, const Simulated& simulated, bool hasBonus) {
    std::optional<int32_t> task;
    // In a visited town the table has no task states, so tasks are not looked at.
    const TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation);
    // The optional stays empty both when the table has no task states and when there is no task
    // service; either way the resident starts as one without a task.
    if (TasksInTable() && tasks)
        task = tasks->FirstActiveTaskType(simulated.Entity()->DefinitionId(), simulated.Id());
    if (!task) return hasBonus ? "wait_bonus" : "start_wander";
    // The bonus matters only to an entering task, which then goes through the feeding variant. A
    // standing or activating task starts the same with or without a bonus, and every other task
    // type is left to the delegating state.
    switch (*task) {
        case ResidentTaskAccess::TASK_ENTER:
            return hasBonus ? "task_enter_feed" : "task_enter";
        case ResidentTaskAccess::TASK_STAND:
        case ResidentTaskAccess::TASK_ACTIVATE:
            return "task_stand";
        default:
            return "task_delegating";
    }
}

// The game's costume manager; null in a bare world or without one.
const CostumeManager* CostumesOf(Simulation& simulation) {
    const CostumeService* costumes = ServiceOf<&GameServices::costumes>(simulation);
    return costumes ? costumes->Costumes() : nullptr;
}

// An entity without a blueprint name gives an empty string, so the warnings can still be
// formatted.
std::string BlueprintName(const ResidentEntity& resident) {
    return resident.BlueprintName().value_or("");
}

}  // namespace

std::shared_ptr<Simulated> Resident::Load(
    const EntityPtr& residentEntity, const Identity& residence,
    std::optional<uint64_t> wishExpiresAt, std::optional<int32_t> wishId,
    std::optional<int32_t> previousWishId, uint64_t nextHungerTime,
    std::optional<uint64_t> fullnessLength, const RewardPtr& matchBonus, Simulation& simulation,
    uint64_t utcNow) {
    // The entity is filled before the object exists, so the start state entered below finds
    // residence, hunger, wish and bonus in place. These writes stay on the entity even when the
    // residence is not found and null is returned.
    auto resident = residentEntity->GetDecorator<ResidentEntity>();
    resident->SetResidence(residence);
    resident->SetHungryAt(nextHungerTime);
    // A hunger time already reached leaves nothing to wait for, never a wrapped length.
    const uint64_t fullness =
        fullnessLength.value_or(nextHungerTime > utcNow ? nextHungerTime - utcNow : 0);
    // With a hunger time of 1000 and the clock at 400 the length is 600 s; with the clock at 1200
    // it is 0. A length passed by the caller is taken as it is and not checked against
    // nextHungerTime.
    resident->SetFullnessLength(fullness);
    // Worked out from the length just stored, so the two must change together.
    resident->SetFullnessRushCostFull(ResourceManager::CalculateFullnessRushCost(fullness));
    resident->SetHungerResourceId(wishId);
    resident->SetPreviousResourceId(previousWishId);
    resident->SetWishExpiresAt(wishExpiresAt);
    resident->SetMatchBonus(matchBonus);
    // A costume already chosen wins over the default. With neither, the id stays unset and the
    // costume step at the end of Load is skipped.
    if (!resident->CostumeDID() && resident->DefaultCostumeDID())
        resident->SetCostumeDID(resident->DefaultCostumeDID());
    // Must come before SanityChecks, which reads these paytables and would otherwise warn about
    // wishes that are in fact paid for.
    if (const auto* paytables = ServiceOf<&GameServices::paytables>(simulation))
        resident->SetBonusPaytables(
            paytables->BonusPaytables(resident->BonusPaytableIds(), resident->JoinPaytables()));

    Simulated* home = simulation.FindSimulated(residence);
    // Leaves before anything is created, because the object's position comes from the residence.
    if (!home) return nullptr;
    const platform::Vector2 at = home->PointOfInterest();
    std::shared_ptr<Simulated> simulated = simulation.CreateSimulated(
        residentEntity, EntityManager::ResidentActions->at("idle").get(), at);
    simulated->Warp(at, simulation);
    simulated->SetVisible(true);
    simulated->SetIsSwarmManaged(true);
    if (SwarmService* swarm = ServiceOf<&GameServices::swarm>(simulation))
        swarm->AddResident(resident);

    // Chosen only now because the task lookup needs the id and definition of the created object;
    // "idle" above merely serves as the state it is created with.
    const char* start = StartState(simulation, *simulated, matchBonus != nullptr);
    simulated->EnterInitialState(EntityManager::ResidentActions->at(start).get(), simulation);
    SanityChecks(*resident, simulation);
    // Without a costume manager the object is given a null costume; without a costume id it is not
    // touched at all.
    if (const std::optional<int32_t> costume = resident->CostumeDID()) {
        const CostumeManager* costumes = CostumesOf(simulation);
        simulated->SetCostume(costumes ? costumes->GetCostume(*costume).get() : nullptr);
    }
    return simulated;
}

void Resident::SanityChecks(ResidentEntity& resident, Simulation& simulation) {
    const WishTableService* wishTables = ServiceOf<&GameServices::wishTables>(simulation);
    // With no wish table service each lookup gives null, which the check then reports as an
    // undefined table.
    auto table = [wishTables](int32_t did) {
        return wishTables ? wishTables->GetWishTable(did) : nullptr;
    };
    WishTableSanityCheck(resident, simulation, table(resident.WishTableDID()),
                         resident.WishTableDID(), nullptr);
    const CostumeManager* costumes = CostumesOf(simulation);
    if (!costumes) return;
    // Costumes with a negative wish table id are passed over: 0 is still looked up and checked, -1
    // is not.
    for (const auto& costume : costumes->GetCostumesForUnit(resident.DefinitionId(), true, true))
        if (costume && costume->m_nWishTableDID >= 0)
            WishTableSanityCheck(resident, simulation, table(costume->m_nWishTableDID),
                                 costume->m_nWishTableDID, costume.get());
}

void Resident::WishTableSanityCheck(ResidentEntity& resident, Simulation& simulation,
                                    const WishTablePtr& wishTable, int32_t wishTableDid,
                                    const CostumeManager::Costume* costume) {
    // Returns after the warning, since the loop below reads the table. The costume id is added
    // only for a costume's table, which tells the two kinds of message apart.
    if (!wishTable) {
        std::string message = "Resident did: " + std::to_string(resident.DefinitionId()) +
                              " has an undefined wishtable did: " + std::to_string(wishTableDid);
        if (costume) message += " for costume did: " + std::to_string(costume->m_nDID);
        MVUtils::WarningLog(Value(message));
        return;
    }
    const auto paytables = resident.BonusPaytables();
    const PaytableService* service = ServiceOf<&GameServices::paytables>(simulation);
    for (const int32_t wish : wishTable->ValuesClone()) {
        // Without paytables or without the service no wish counts as paid. There is one warning
        // per unpaid wish, so a table of five goods with two paid ones logs three.
        const bool paid = paytables && service && service->PaytablesPay(*paytables, wish);
        if (paid) continue;
        const std::string name = BlueprintName(resident);
        // The costume text has one more placeholder, so the product is {2} there and {1} in the
        // other; the argument order has to follow.
        MVUtils::WarningLog(Value(
            costume ? TextFormat::Format("The resident({0}) using costume({1}) can wish for "
                                         "product({2}) but has not bonus paytable to reward it!",
                                         name, costume->m_nDID, wish)
                    : TextFormat::Format("The resident({0}) can wish for product({1}) but has not "
                                         "bonus paytable to reward it!",
                                         name, wish)));
    }
}

void Resident::StartHungerTimer(ResidentEntity& resident, Simulation& simulation) {
    // One length feeds both clocks: the entity stores an absolute time, the router takes a delay.
    // At 1000 with a length of 600, the resident is hungry at 1600 and HUNGER is sent with delay
    // 600. FullnessLength must therefore be set before the call.
    const uint64_t length = resident.FullnessLength();
    resident.SetHungryAt(MVUtils::EpochTime() + length);
    auto hunger = std::make_shared<Command>(Command::TYPE::HUNGER, resident.Id(), resident.Id());
    simulation.Router().Send(hunger, length);
}

void Resident::RefreshModifiedDisplayState(Simulated& simulated) {
    const std::optional<std::string> modifier = simulated.StateModifierString();
    const std::optional<std::string> shown = simulated.GetDisplayState();
    // With no modifier or nothing shown, the method returns and leaves both as they are.
    if (!modifier || !shown) return;
    // The modifier is a format pattern; filling it with an empty string leaves the bare mark.
    // "jerky{0}" gives "jerky", and a shown "jerkyidle" becomes "idle".
    const std::string mark = TextFormat::Format(*modifier, std::string());
    std::string state = *shown;
    // The shown name carries the flip extension, which DisplayState adds again.
    const std::string flip = Simulated::DC_EXT_FLIP;
    // Cut only from a flipped object whose name really ends in the extension; the size test keeps
    // the subtraction from wrapping on short names.
    if (simulated.Flip() && state.size() >= flip.size() &&
        state.compare(state.size() - flip.size(), flip.size(), flip) == 0)
        state.resize(state.size() - flip.size());
    // An empty mark would be found at position 0 forever while erasing nothing, so the loop is
    // entered only with a real one. Every occurrence is removed, not just the first.
    if (!mark.empty())
        for (size_t at = state.find(mark); at != std::string::npos; at = state.find(mark))
            state.erase(at, mark.size());
    // Cleared first, so that DisplayState runs with no modifier set.
    simulated.SetStateModifierString(std::nullopt);
    simulated.DisplayState(state);
}

}  // namespace town
