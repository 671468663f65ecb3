/*
 * Runs a resident's hunger and wishes. The hungry wanderer schedules a WISH after a cooldown, the
 * wishing state draws a good and shows it until it expires, and rushing fullness makes the
 * resident hungry at once. WishExpiresAt links the first two: the wanderer writes it ahead,
 * cooldown included, and the wishing state keeps it while it lies in the future. The draw itself
 * is GenerateHungerResourceID, which the task states' common step uses as well.
 */
#include "world/behaviours/ResidentWishStates.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "platform/services/Random.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using Steps = ResidentSteps;

const std::shared_ptr<Resident::WanderingHungryState> Resident::WanderingHungry =
    std::make_shared<WanderingHungryState>();
const std::shared_ptr<Resident::WishingForFoodState> Resident::WishingForFood =
    std::make_shared<WishingForFoodState>();
const std::shared_ptr<Resident::RushingFullnessState> Resident::RushingFullness =
    std::make_shared<RushingFullnessState>();

namespace {

// Keeps a negative setting from wrapping into a huge unsigned time; -5 becomes 0.
uint64_t Seconds(int32_t value) { return value > 0 ? static_cast<uint64_t>(value) : 0; }

bool WishesUnlocked(Simulation& simulation) { return FeatureOn(simulation, "resident_wishes"); }

// The worn costume's wish table when the costume exists and names a table that exists, else
// the resident's own; null when that does not exist either.
Resident::WishTablePtr WishTableOf(Simulation& simulation, const ResidentEntity& resident) {
    const WishTableService* wishTables = ServiceOf<&GameServices::wishTables>(simulation);
    if (!wishTables) return nullptr;
    const CostumeService* costumeService = ServiceOf<&GameServices::costumes>(simulation);
    if (resident.CostumeDID() && costumeService) {
        if (const CostumeManager* costumes = costumeService->Costumes()) {
            const auto costume = costumes->GetCostume(*resident.CostumeDID());
            // A negative id means the costume names no table; then, as when the named table is
            // missing, the resident's own is used below.
            if (costume && costume->m_nWishTableDID >= 0) {
                if (auto table = wishTables->GetWishTable(costume->m_nWishTableDID)) return table;
            }
        }
    }
    return wishTables->GetWishTable(resident.WishTableDID());
}

bool Lists(const Resident::WishTablePtr& table, int32_t resource) {
    // A missing table lists nothing, so a kept wish does not outlast its table.
    if (!table) return false;
    const std::vector<int32_t> values = table->ValuesClone();
    return std::find(values.begin(), values.end(), resource) != values.end();
}

}  // namespace

// --- "wander_hungry" ----------------------------------------------------------------------------

void Resident::WanderingHungryState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    auto resident = simulated.GetEntity<ResidentEntity>();
    uint64_t delay = 0;
    // A resident that still has a wish skips the cooldown: its WISH goes out with delay 0 and its
    // expiry is not touched.
    if (!resident->HungerResourceId()) {
        delay = Seconds(platform::Random::Shared().Next(resident->WishCooldownMin(),
                                                        resident->WishCooldownMax()));
        // The expiry counts the cooldown as well as the duration, so that Simulate can work back
        // to the moment the WISH is due. At 1000 with a cooldown of 20 and a duration of 300 it is
        // 1320, and 1320 - 300 gives 1020.
        resident->SetWishExpiresAt(MVUtils::EpochTime() + delay +
                                   Seconds(resident->WishDuration()));
    }
    // While wishes are locked no WISH is sent; COMPLETE after the retry time takes its place.
    if (WishesUnlocked(simulation))
        Steps::SendSelf(simulation, simulated, Command::TYPE::WISH, delay);
    else
        Steps::SendSelf(simulation, simulated, Command::TYPE::COMPLETE, LOCKED_WISH_RETRY);
    GetWaypointPath(simulation, simulated);
    simulated.DisplayState("walk");
    simulated.DisplayThoughtState(std::nullopt, simulation);
    Steps::ClickOnly(simulated);
    simulated.timebarMixinArgs.hasTimebar = false;
    resident->SetHomeAvailability(false);
}

void Resident::WanderingHungryState::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.Warp(simulated.Position(), simulation);
}

bool Resident::WanderingHungryState::Simulate(Simulation& simulation, Simulated& simulated,
                                              Session&) {
    // An active task comes before everything else here: no wandering and no resent WISH in this
    // step.
    if (Steps::HasActiveTask(simulation, simulated)) {
        Steps::SendSelf(simulation, simulated, Command::TYPE::TASK);
        return false;
    }
    RandomWanderSimulate(simulation, simulated);
    // A failed search empties the delivered commands once, the WISH among them: once it is due
    // it is sent again, one copy at a time.
    auto resident = simulated.GetEntity<ResidentEntity>();
    const std::optional<uint64_t> expires = resident->WishExpiresAt();
    // Without an expiry there is no due time to work out, and locked wishes must not be sent from
    // here either.
    if (!expires || !WishesUnlocked(simulation)) return false;
    const uint64_t duration = Seconds(resident->WishDuration());
    // Guards the unsigned subtraction: an expiry of 0 with a duration of 300 gives 0, which is due
    // at once, instead of a time far in the future.
    const uint64_t due = *expires > duration ? *expires - duration : 0;
    if (MVUtils::EpochTime() < due) return false;
    // From the due time on this runs on each step, so the pending WISH is cancelled before a new
    // one is sent; otherwise copies would pile up.
    simulation.Router().CancelMatching(Command::TYPE::WISH, simulated.Id(), simulated.Id(),
                                       nullptr);
    Steps::SendSelf(simulation, simulated, Command::TYPE::WISH);
    return false;
}

// --- "wishing" ---------------------------------------------------------------------------------

void Resident::WishingForSomething::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    auto resident = simulated.GetEntity<ResidentEntity>();
    const uint64_t now = MVUtils::EpochTime();
    // An expiry written ahead by the hungry wanderer is kept. With 1320 stored, entering at 1020
    // leaves the full 300 seconds, while entering at 1400 finds it past and sets 1700.
    if (!resident->WishExpiresAt() || *resident->WishExpiresAt() <= now)
        resident->SetWishExpiresAt(now + Seconds(resident->WishDuration()));
    GetWaypointPath(simulation, simulated);
    simulated.timebarMixinArgs.hasTimebar = false;
    Steps::ClickOnly(simulated);
    simulated.DisplayState("walk");
    resident->StartCheckForIdle();
    resident->SetHomeAvailability(false);
}

void Resident::WishingForSomething::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.GetEntity<ResidentEntity>()->StopCheckForIdle();
    simulated.Warp(simulated.Position(), simulation);
}

bool Resident::WishingForSomething::Simulate(Simulation& simulation, Simulated& simulated,
                                             Session&) {
    if (Steps::HasActiveTask(simulation, simulated)) {
        Steps::SendSelf(simulation, simulated, Command::TYPE::TASK);
        return false;
    }
    auto resident = simulated.GetEntity<ResidentEntity>();
    // A resident due for a pause stops and does not wander in this step, but its wish can still
    // expire below.
    if (resident->CheckForIdle()) {
        Steps::StopWalking(simulation, simulated);
        Steps::SendSelf(simulation, simulated, Command::TYPE::IDLE_PAUSE);
    } else {
        RandomWanderSimulate(simulation, simulated);
    }
    // A missing expiry reads as 0 and so counts as already past.
    if (MVUtils::EpochTime() < resident->WishExpiresAt().value_or(0)) return false;
    const std::optional<int32_t> wish = resident->HungerResourceId();
    if (!wish) return false;
    const Resource* wished = Steps::ResourceOf(simulation, wish);
    // Goods that ignore the timer stay wished for however long it takes. A wish whose resource
    // cannot be found is not exempt and expires as usual.
    if (wished && wished->IgnoreWishDurationTimer()) return false;

    // The wish is kept as the previous one before it is cleared, because the next draw looks at it
    // to avoid jerky twice running.
    resident->SetPreviousResourceId(wish);
    resident->SetHungerResourceId(std::nullopt);
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordFailWish(simulation, simulated);
    Steps::SendSelf(simulation, simulated, Command::TYPE::ABORT);
    simulated.DisplayThoughtState(std::nullopt, simulation);
    if (simulation.particleSystemManager && simulated.thoughtBubblePopParticleRequestDelegate)
        simulation.particleSystemManager->RequestParticles(
            "Prefabs/FX/Fx_Bubble_Thought_Pop", 0, 0, 0.0f,
            simulated.thoughtBubblePopParticleRequestDelegate);
    return false;
}

void Resident::WishingForFoodState::Enter(Simulation& simulation, Simulated& simulated) {
    // Runs first because it settles the expiry, which the new wish's record below reports.
    WishingForSomething::Enter(simulation, simulated);
    auto resident = simulated.GetEntity<ResidentEntity>();
    // Must follow the base entry, which has just set this to false.
    resident->SetHomeAvailability(true);
    simulated.SetSimulatedQueryable(true);

    std::optional<int32_t> wish = resident->HungerResourceId();
    // A kept wish stays only while the table it came from still lists it.
    if (wish && !Lists(WishTableOf(simulation, *resident), *wish)) wish.reset();
    if (!wish) {
        wish = GenerateHungerResourceID(simulation, resident.get());
        // Drawing the default means no wish this time: the resident shows no thought and leaves
        // through ABORT.
        if (wish && *wish == ResourceManager::DEFAULT_WISH) {
            wish.reset();
            Steps::SendSelf(simulation, simulated, Command::TYPE::ABORT);
        } else if (wish && Steps::ResourceOf(simulation, wish)) {
            if (*wish == JERKY_RESOURCE_ID) {
                // A modifier already in place is left alone. A newly set one is followed by
                // showing the current display state again.
                if (!simulated.StateModifierString()) {
                    simulated.SetStateModifierString(std::string(JERKY_MODIFIER));
                    simulated.DisplayState(simulated.GetDisplayState());
                }
            } else {
                RefreshModifiedDisplayState(simulated);
            }
            // Stored only once the resource is known to exist, so a drawn id without one does not
            // become the resident's wish.
            resident->SetHungerResourceId(wish);
            if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
                records->RecordNewWish(simulation, simulated, *wish, resident->PreviousResourceId(),
                                       resident->WishExpiresAt().value_or(0));
        } else if (wish) {
            const std::string id = std::to_string(*wish);
            MVUtils::WarningLog(Value("Missing resource: " + id));
            MVUtils::DebugLog("Attempting to wish for a resource we do not have: " + id);
            // An expiry of 0 lies in the past, so an entry that still finds it there starts a
            // fresh duration instead of using up the old one.
            resident->SetWishExpiresAt(0);
            wish.reset();
        } else {
            resident->SetWishExpiresAt(0);
        }
    }
    // Comes last so that it replaces whatever was kept or drawn. It is not checked against the
    // wish table, and no new wish is recorded for it.
    if (simulated.forcedWish) {
        resident->SetHungerResourceId(simulated.forcedWish);
        wish = simulated.forcedWish;
    }
    if (wish)
        simulated.DisplayThoughtState(Steps::IconOf(simulation, wish), "hungry", simulation);
    else
        simulated.DisplayThoughtState(std::nullopt, simulation);
}

// --- "rush_full" -------------------------------------------------------------------------------

void Resident::RushingFullnessState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.SetSimulatedQueryable(true);
    auto resident = simulated.GetEntity<ResidentEntity>();
    simulated.CalculateRushCompletionPercent(resident->HungryAt(), resident->FullnessLength());
    resident->SetHomeAvailability(false);
    RushingSomething::Enter(simulation, simulated);
}

void Resident::RushingFullnessState::Leave(Simulation& simulation, Simulated& simulated) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    // The percentage and the cost are both taken while HungryAt still holds the old time. Once it
    // is set to now, the fullness that was rushed can no longer be told from it.
    simulated.CalculateRushCompletionPercent(resident->HungryAt(), resident->FullnessLength());
    const CostPtr cost = resident->FullnessRushCostNow();
    resident->SetHungryAt(MVUtils::EpochTime());
    Steps::SendSelf(simulation, simulated, Command::TYPE::HUNGER);
    // Receives the cost from before the change together with the new HungryAt.
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordRushHunger(simulation, simulated, cost, resident->HungryAt());
    simulated.timebarMixinArgs.hasTimebar = false;
}

void Resident::RushingFullnessState::CancelCurrentCommands(Simulation& simulation,
                                                           Simulated& simulated) {
    // Drops the HUNGER the resident had scheduled for itself. Leave sends its own, and the old one
    // would otherwise arrive later as a second.
    simulation.Router().CancelMatching(Command::TYPE::HUNGER, simulated.Id(), simulated.Id(),
                                       nullptr);
}

CostPtr Resident::RushingFullnessState::GetRushCost(Simulation&, Simulated& simulated) {
    CostPtr cost = simulated.GetEntity<ResidentEntity>()->FullnessRushCostFull();
    // An empty cost stands in for a missing one, so callers do not get null.
    return cost ? cost : std::make_shared<Cost>();
}

// --- The wish choice ---------------------------------------------------------------------------

std::optional<int32_t> Resident::GenerateHungerResourceID(Simulation& simulation,
                                                          ResidentEntity* resident) {
    if (!resident) return std::nullopt;
    WishTablePtr table = WishTableOf(simulation, *resident);
    // A missing table is logged and gives none, which callers must tell apart from DEFAULT_WISH, a
    // real result of the draw.
    if (!table) {
        MVUtils::ErrorLog(
            Value("error - entity missing wishpool: " + resident->BlueprintName().value_or("")));
        return std::nullopt;
    }
    // Both narrowings are drawn from in one pass over the table (SpinWhere).
    using Keep = CdfDictionary<int32_t>::Predicate;
    Keep notJerky;
    // With no previous wish the comparison is false and the predicate stays empty. It is set only
    // after a jerky wish, so that jerky does not come twice in a row.
    if (resident->PreviousResourceId() == JERKY_RESOURCE_ID)
        notJerky = [](const int32_t& id) { return id != JERKY_RESOURCE_ID; };
    Keep unlockedOnly;
    if (!FeatureOn(simulation, "resident_wishes_full_pool")) {
        // Without the crafting service the span stays empty, and the predicate below then turns
        // down every id.
        std::span<const int32_t> unlocked;
        if (const auto* crafting = ServiceOf<&GameServices::crafting>(simulation))
            unlocked = crafting->UnlockedProducts();
        // The binary search needs the unlocked products in ascending order: with 3, 7 and 9
        // unlocked, 7 passes and 8 does not. The lambda copies only the span, not the ids, so the
        // crafting service's list has to stay unchanged until the draw is done.
        unlockedOnly = [unlocked](const int32_t& id) {
            return std::binary_search(unlocked.begin(), unlocked.end(), id);
        };
    }
    return table->SpinWhere(ResourceManager::DEFAULT_WISH, {notJerky, unlockedOnly});
}

}  // namespace town
