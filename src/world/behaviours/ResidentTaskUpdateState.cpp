/*
 * Gives the task states their common clock and wishes. Enter stores the first active task in
 * m_pTask, and Simulate then tests that task's time left before it looks at the resident's wish.
 * The walking mark set by the moving state is taken off in Arrive, which shifts the task's times.
 * Task access may be null, so the helpers check it and then do nothing or return none.
 */
#include "world/behaviours/ResidentTaskUpdateState.h"

#include <memory>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/ReevaluateTrigger.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/TriggerRouter.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;

ResidentTaskAccess* Resident::TaskUpdateState::Access(const Simulation& simulation) {
    return ServiceOf<&GameServices::residentTasks>(simulation);
}

void Resident::TaskUpdateState::Enter(Simulation& simulation, Simulated& simulated) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    // m_pTask is replaced only when an active task is found; otherwise the one already held stays.
    if (ResidentTaskAccess* access = Access(simulation))
        if (TaskPtr task = access->FirstActiveTask(simulation, simulated))
            resident->m_pTask = std::move(task);
    simulated.command = nullptr;
    if (const std::optional<int32_t> wish = resident->HungerResourceId())
        simulated.DisplayThoughtState(ResidentSteps::IconOf(simulation, wish), "hungry",
                                      simulation);
    else
        simulated.DisplayThoughtState(std::nullopt, simulation);
    town::InteractionState& interactions = simulated.InteractionState();
    // Passes the selected transition back in, so changing the other interactions does not lose it.
    interactions.SetInteractions(false, false, false, true, interactions.SelectedTransition(),
                                 nullptr);
    simulated.timebarMixinArgs.hasTimebar = false;
    simulated.SetSimulatedQueryable(true);
}

void Resident::TaskUpdateState::Leave(Simulation&, Simulated&) {}

bool Resident::TaskUpdateState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    const uint64_t now = MVUtils::EpochTime();
    ResidentTaskAccess* access = Access(simulation);
    if (access && resident->m_pTask && access->TimeLeft(*resident->m_pTask, now) == 0) {
        RouteReevaluate(simulation);
        ResidentSteps::SendSelf(simulation, simulated, Command::TYPE::COMPLETE);
    }

    std::optional<int32_t> wish;
    const std::optional<int32_t> current = resident->HungerResourceId();
    // Two cases lead to a draw: a wish whose expiry has passed is replaced, and a resident without
    // a wish gets one once HungryAt is reached. A wish with no expiry is left alone.
    if (current) {
        const std::optional<uint64_t> expires = resident->WishExpiresAt();
        if (expires && *expires <= now) {
            wish = GenerateHungerResourceID(simulation, resident.get());
            if (wish) resident->SetPreviousResourceId(current);
        }
    } else if (now >= resident->HungryAt()) {
        wish = GenerateHungerResourceID(simulation, resident.get());
    }
    // Nothing drawn, or the default: the wish and its expiry stay as they are, and the next step
    // may draw again.
    if (!wish || *wish == ResourceManager::DEFAULT_WISH) return false;

    resident->SetHungerResourceId(wish);
    const int32_t duration = resident->WishDuration();
    // At 1000 with a duration of 300 the wish expires at 1300. A negative duration counts as 0, as
    // the cast would otherwise turn it into a huge number.
    resident->SetWishExpiresAt(now + (duration > 0 ? static_cast<uint64_t>(duration) : 0));
    // Comes after the setters, because the record reads the previous wish and the expiry back from
    // the resident.
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordNewWish(simulation, simulated, *wish, resident->PreviousResourceId(),
                               resident->WishExpiresAt().value_or(0));
    // Virtual, so that the states inside a building can override it with an empty body: their wish
    // is stored and recorded but not shown.
    ShowNewHungerResource(simulation, simulated, *wish);
    return false;
}

void Resident::TaskUpdateState::ShowNewHungerResource(Simulation& simulation, Simulated& simulated,
                                                      int32_t did) {
    simulated.DisplayThoughtState(ResidentSteps::IconOf(simulation, did), "hungry", simulation);
    if (simulation.particleSystemManager && simulated.thoughtBubblePopParticleRequestDelegate)
        simulation.particleSystemManager->RequestParticles(
            "Prefabs/FX/Fx_Bubble_Thought_Pop", 0, 0, 0.0f,
            simulated.thoughtBubblePopParticleRequestDelegate);
}

void Resident::TaskUpdateState::Arrive(Simulation& simulation, const TaskPtr& task) {
    ResidentTaskAccess* access = Access(simulation);
    // The walking mark makes this safe to repeat: the first call clears it, and a second adds no
    // time.
    if (!access || !task || !access->MovingToTarget(*task)) return;
    access->MovingToTarget(*task) = false;
    const uint64_t now = MVUtils::EpochTime();
    uint64_t& movingStart = access->MovingTimeStart(*task);
    // A walk from 100 to 160 gives 60, so a task running from 90 to 390 now runs from 150 to 450
    // and keeps its length. A clock behind the start gives 0 instead of wrapping.
    const uint64_t walked = now > movingStart ? now - movingStart : 0;
    access->StartTime(*task) += walked;
    access->CompleteTime(*task) += walked;
    // movingStart is a reference, so this clears the time in the task itself, before the update is
    // recorded.
    movingStart = 0;
    access->RecordTaskUpdate(simulation, task);
}

Resident::TaskUpdateState::TaskPtr Resident::TaskUpdateState::TaskOf(const Simulated& simulated) {
    const auto resident = simulated.GetEntity<ResidentEntity>();
    return resident ? resident->m_pTask : nullptr;
}

std::optional<platform::Vector2> Resident::TaskUpdateState::TargetPoint(Simulation& simulation,
                                                                        const Task& task) {
    ResidentTaskAccess* access = Access(simulation);
    if (!access) return std::nullopt;
    const std::optional<Identity> target = access->Target(task);
    Simulated* object = target ? simulation.FindSimulated(*target) : nullptr;
    // None is also the answer for a target id whose object is gone; the moving state then keeps
    // its last goal.
    if (!object) return std::nullopt;
    return object->PointOfInterest() + access->OffsetFromTarget(task);
}

void Resident::TaskUpdateState::RouteReevaluate(Simulation& simulation) {
    if (simulation.triggerRouter && simulation.game)
        simulation.triggerRouter->RouteTrigger(ReevaluateTrigger::CreateTrigger(),
                                               *simulation.game);
}

}  // namespace town
