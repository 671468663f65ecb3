/*
 * Takes a building from the ghost being placed through its erection, whether that runs its time or
 * is rushed. The finish time kept by ErectableDecorator links the states: leaving "placing" sets
 * it, "prime_erecting" builds its timebar and rush offer on it, "erecting" times its own COMPLETE
 * by it, and "rushingbuild" overwrites it with the present moment. The states talk through
 * commands sent by the router, to the building itself and to its worker, rather than by calling
 * one another. Game services are looked up at each use and may be absent, in which case the step
 * that needs them is skipped or given a fallback.
 */
#include "world/behaviours/BuildingConstructionStates.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/Catalog.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Engine.h"
#include "presentation/IDisplayController.h"
#include "world/behaviours/BuildingReports.h"
#include "world/behaviours/WorldServices.h"
#include "world/grid/Enclosure.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Scaffolding.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

using Building = Simulated::Building;

namespace {

constexpr const char* kSmoke = "Prefabs/FX/Fx_Construction_Smoke";
constexpr const char* kStars = "Prefabs/FX/Fx_Construction_Stars";

// The world camera's billboard rule for the rising scaffolding; none in a bare world.
const BillboardDelegate& CameraBillboard(const Simulation& simulation) {
    // Static because the function returns a reference: the empty delegate has to outlive the call.
    static const BillboardDelegate none;
    const BuildingLookService* looks = ServiceOf<&GameServices::buildingLooks>(simulation);
    return looks ? looks->CameraBillboard() : none;
}

// Stash and sell (disabled, with their texts), accept, rotate, reject; the play modes' buttons.
ControlSetPtr ConstructionControls(Simulation& simulation, Simulated& simulated,
                                   const std::string& stashError, const std::string& sellError,
                                   Simulation* rotateWorld) {
    const bool flippable = simulated.GetEntity<BuildingEntity>()->Flippable();
    auto controls = std::make_shared<ControlSet>();
    SelectionService* selection = ServiceOf<&GameServices::selection>(simulation);
    // Without a selection service the callers still get a valid, empty control set, not a null
    // pointer.
    if (!selection) return controls;
    // The services may return null for a button; those are skipped, and the rest keep the order of
    // this list.
    for (SelectionService::ControlPtr control :
         {selection->StashControl(simulated, false, stashError),
          selection->SellControl(simulated, false, sellError), selection->AcceptPlacementControl(),
          selection->RotateControl(simulated, flippable, rotateWorld), selection->RejectControl()})
        if (control) controls->push_back(std::move(control));
    return controls;
}

// Under construction a building is editable, grabbable and selectable; a tap sends nothing.
void SetConstructionInteractions(Simulated& simulated, ControlSetPtr controls) {
    simulated.InteractionState().SetInteractions(true, true, true, false, nullptr,
                                                 std::move(controls));
}

// A building that needs construction must know when it ends.
uint64_t RequireCompleteTime(const Simulated& simulated, const ErectableDecorator& erectable) {
    // The callers ask only when the erection time is not 0, so a building that goes up at once
    // never throws here for lacking a finish time.
    const std::optional<uint64_t> complete = erectable.ErectionCompleteTime();
    if (!complete)
        throw InvalidOperationException(simulated.ToString() +
                                        " is under construction without a build complete time");
    return *complete;
}

// A COMPLETE the building sent itself is delivered and waits behind its other commands.
bool HasOwnCompleteWaiting(const Simulated& simulated) {
    // The type alone is not enough: a COMPLETE from another sender does not count, so the sender
    // must be the building's own id.
    const Identity& id = simulated.Id();
    return std::ranges::any_of(simulated.Commands(), [&](const CommandPtr& waiting) {
        return waiting->Type() == Command::TYPE::COMPLETE && waiting->Sender() == id;
    });
}

}  // namespace

// --- "placing" ---------------------------------------------------------------------------------

void Building::PlacingAction::Enter(Simulation& simulation, Simulated& simulated) {
    // Leave reads the worker from simulated.command, so a command left over from an earlier state
    // must not still be there.
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(false);
    Setup(simulated, simulation);
}

void Building::PlacingAction::Setup(Simulated& simulated, Simulation& simulation) {
    const std::optional<int32_t> level = simulated.GetEntity<ErectableDecorator>()->UpgradeLevel();
    // Level 2 shows "upgrade2"; level 0 or no level shows "default".
    simulated.DisplayState(level && *level > 0 ? "upgrade" + std::to_string(*level) : "default");
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.InteractionState().Clear();
    // The lock only chooses the texts passed along: stash and sell are created disabled in either
    // case.
    const bool locked = FeatureOn(simulation, "move_reject_lock");
    SetConstructionInteractions(
        simulated,
        ConstructionControls(simulation, simulated, locked ? "!!CANNOT_STOW_PLACEMENT" : "",
                             locked ? "!!CANNOT_SELL_PLACEMENT" : "", nullptr));
}

bool Building::PlacingAction::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Building::PlacingAction::Leave(Simulation& simulation, Simulated& simulated) {
    // Everything here runs once the placement is over: the worker is taken from the command that
    // ended it, then the finish time and slots are set, and the record is made last so that it
    // sees the building with these values in place.
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const uint64_t erectionTime = erectable->ErectionTime();
    if (erectionTime != 0) {
        std::shared_ptr<Identity> worker;
        if (simulated.command && simulated.command->HasProperty(WORKER))
            worker = simulated.command->Item(WORKER).AsObject<Identity>();
        // Stored even when the command named no worker; the null then replaces whatever WORKER
        // held before. With an erection time of 0 the variable is left alone and nobody is sent.
        simulated.Variable().SetItem(WORKER, Value::FromObject(worker));
        if (worker)
            simulation.Router().Send(MoveCommand::Create(
                simulated.Id(), *worker, simulated.PointOfInterest(), simulated.Flip()));
    }
    // With an erection time of 0 the finish time is simply now, so the later states still find one
    // set.
    erectable->SetErectionCompleteTime(MVUtils::EpochTime() + erectionTime);
    const int32_t did = simulated.Entity()->DefinitionId();
    const CraftingService* crafting = ServiceOf<&GameServices::crafting>(simulation);
    // Without a crafting service the slot count is set to -1.
    simulated.GetEntity<BuildingEntity>()->SetSlots(crafting ? crafting->InitialSlots(did) : -1);
    RecordPlacement(simulation, simulated);
}

void Building::PlacingAction::RecordPlacement(Simulation& simulation, Simulated& simulated) {
    BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation);
    // A record needs both the service that builds it and the callback that takes it; a world
    // lacking either places buildings without recording them.
    if (!records || !simulation.ModifyGameStateSimulated) return;
    // The price stays null when the simulation has no catalog, and the record is still requested
    // with it.
    const CostPtr price = simulation.catalog
                              ? simulation.catalog->GetCost(simulated.Entity()->DefinitionId())
                              : nullptr;
    if (auto record = records->NewBuildingRecord(simulated, price))
        simulation.ModifyGameStateSimulated(simulated, record);
}

// --- "prime_erecting" --------------------------------------------------------------------------

void Building::PrimeErectingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const uint64_t erectionTime = erectable->ErectionTime();
    // A building that goes up at once gets no timebar and no rush offer, and needs no finish time
    // here.
    if (erectionTime == 0) return;
    const uint64_t complete = RequireCompleteTime(simulated, *erectable);
    const std::string name = simulated.Entity()->Name().value_or("");
    const CostPtr rushCost = erectable->BuildRushCost();

    Simulated::TimebarMixinArgs& timebar = simulated.timebarMixinArgs;
    timebar.hasTimebar = true;
    timebar.description = Language::Get(name);
    timebar.completeTime = complete;
    timebar.totalTime = erectionTime;
    timebar.duration = erectable->ErectionTimerDuration();
    timebar.rushCost = rushCost;
    simulated.m_pNamebarMixinArgs.m_bHasNamebar = false;

    // The start is worked back from the finish, so a building loaded halfway keeps its true span:
    // a finish at 1000 with an erection time of 300 gives a start of 700, even if this state is
    // entered at 850.
    const uint64_t start = complete - erectionTime;
    // Only the id is captured, not the Simulated, because the building may be gone by the time the
    // player answers. In that case the action is not run.
    const Identity id = simulated.Id();
    // The offer outlives this call: it finds the building again through the session's world.
    auto withBuilding = [id](Session& session, auto&& action) {
        if (Simulated* building = BuildingReports::FindLive(session, id)) action(*building);
    };
    // The price is a function of time, not a fixed sum: the offer can ask for it again as the
    // erection goes on.
    auto cost = [rushCost, start, complete](uint64_t time) {
        return Cost::Prorate(rushCost, start, complete, time);
    };
    // The price reported is worked out at the moment of confirming, not when the offer was opened.
    // This lambda and the log one capture the state object itself, so it must live as long as the
    // rush parameters do.
    auto execute = [this, withBuilding, cost](Session& session) {
        withBuilding(session, [&](Simulated& building) {
            Rush(session, building);
            BuildingReports::RushConfirmed(*WorldOf(session), building, cost(MVUtils::EpochTime()),
                                           building.Entity()->Name().value_or(""), "construction");
        });
    };
    auto log = [this, withBuilding](Session& session, const CostPtr& cost, bool canAfford) {
        withBuilding(session,
                     [&](Simulated& building) { LogRush(session, building, cost, canAfford); });
    };
    // A building without a display falls back on its grid position, expanded to three dimensions.
    // The screen position is taken once, on entry.
    const std::shared_ptr<IDisplayController>& display = simulated.DisplayController();
    const platform::Vector3 shownAt =
        display ? display->Position() : MVUtils::ExpandVector(simulated.Position());
    simulated.rushParameters = std::make_shared<Simulated::RushParameters>(
        execute, [](Session&) {}, cost,
        Language::Get("!!RUSH_BUILD") + " " + simulated.Entity()->BlueprintName().value_or(""),
        simulated.Entity()->DefinitionId(), log,
        simulation.ScreenPositionFromWorldPosition(shownAt));
}

bool Building::PrimeErectingState::Simulate(Simulation& simulation, Simulated& simulated,
                                            Session& session) {
    SelectionService* selection = ServiceOf<&GameServices::selection>(simulation);
    // OpenSelectedTimebar takes no building and works on the selection, so this one is selected
    // for the call and the selection is cleared again at the end of the step.
    if (selection) selection->SetSelected(&simulated);
    const std::optional<uint64_t> complete =
        simulated.GetEntity<ErectableDecorator>()->ErectionCompleteTime();
    // The timebar opens only while time is left; an erection of 0 or one already past its finish
    // goes straight on to COMPLETE.
    if (complete && *complete > MVUtils::EpochTime() && selection)
        selection->OpenSelectedTimebar(session);
    // A building loaded going up still has its spawn and employ commands to take, one a step,
    // so this state lasts more than one step: a second COMPLETE of its own would end the
    // erection as soon as it began.
    if (!HasOwnCompleteWaiting(simulated))
        simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()));
    // This leaves nothing selected, whatever was selected before the step.
    if (selection) selection->SetSelected(nullptr);
    return false;
}

void Building::PrimeErectingState::Rush(Session& session, Simulated& simulated) {
    // Does nothing when the session has no world.
    if (Simulation* world = WorldOf(session))
        world->Router().Send(RushCommand::Create(simulated.Id()));
}

void Building::PrimeErectingState::LogRush(Session& session, Simulated& simulated,
                                           const CostPtr& cost, bool canAfford) {
    if (Simulation* world = WorldOf(session))
        BuildingReports::RushOffered(*world, simulated, cost, canAfford, false);
}

// --- "erecting" --------------------------------------------------------------------------------

void Building::ErectingState::Enter(Simulation& simulation, Simulated& simulated) {
    // What is put up here (scaffolding, fence, footprint intersection, animation) is taken down
    // again by EndWork, so an addition on one side needs its counterpart on the other.
    simulated.AddScaffolding(simulation);
    simulated.AddFence(simulation);
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(false);
    SetConstructionInteractions(
        simulated, ConstructionControls(simulation, simulated, "!!CANNOT_STOW_CONSTRUCTING",
                                        "!!CANNOT_SELL_CONSTRUCTING", &simulation));
    simulated.SetUseFootprintIntersection(true);

    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const uint64_t now = MVUtils::EpochTime();
    // An existing finish time is kept, so a building that was already going up does not start
    // over; only one without any gets a full erection time from now.
    if (!erectable->ErectionCompleteTime())
        erectable->SetErectionCompleteTime(now + erectable->ErectionTime());
    const uint64_t complete = *erectable->ErectionCompleteTime();
    const CommandPtr done = CompleteCommand::Create(simulated.Id(), simulated.Id());
    if (complete == now) {
        simulation.Router().Send(done);
    } else {
        // A complete time already past wraps round to a command due at once.
        simulation.Router().Send(done, complete - now);
        // Animate draws from this remaining time, not from the clock. With 120 left of 300 the
        // first share is 0.4, so the building is already in its rising half and the scaffolding
        // stage is passed over.
        erectable->SetRaisingTimeRemaining(complete > now ? static_cast<double>(complete - now)
                                                          : 0.0);
    }
    simulated.EnableAnimateAction(true);
}

bool Building::ErectingState::Simulate(Simulation&, Simulated& simulated, Session&) {
    simulated.SimulateOnce();
    return false;
}

// Returns an offset and does not move the building. Each call counts time off, so calling it more
// than once a frame would make the building rise too fast.
platform::Vector3 Building::ErectingState::Animate(Simulation& simulation, Simulated& simulated) {
    const uint64_t erectionTime = simulated.GetEntity<ErectableDecorator>()->ErectionTime();
    if (erectionTime == 0) return platform::Vector3(0.0f, 0.0f, 0.0f);
    const float a = CountDown(simulated, erectionTime);
    ShowWork(simulation, simulated, a);
    const RaiseFrame frame = RaiseAt(a, simulated.Height());
    const std::shared_ptr<IDisplayController>& display = simulated.DisplayController();
    // Without a display the up vector is zero, so the offset is zero too, while the countdown and
    // the effects still run.
    const platform::Vector3 up = display ? display->Up() : platform::Vector3(0.0f, 0.0f, 0.0f);
    if (display) display->SetMaskPercentage(frame.mask);
    return up * frame.offset;
}

float Building::ErectingState::CountDown(Simulated& simulated, uint64_t totalTime) {
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const double remaining = erectable->RaisingTimeRemaining();
    // The share comes from the time before this frame is taken off. The remaining time may run
    // below 0 while COMPLETE is on its way; the clamp then holds the share at 0, the fully raised
    // picture. A total of 0 is caught before the division.
    const float a = totalTime == 0
                        ? 0.0f
                        : std::clamp(static_cast<float>(remaining / static_cast<double>(totalTime)),
                                     0.0f, 1.0f);
    const platform::Engine* engine = platform::Engine::Current();
    // Without a current engine nothing is subtracted and the picture stands still.
    erectable->SetRaisingTimeRemaining(remaining - (engine ? engine->deltaTime() : 0.0));
    return a;
}

bool Building::ErectingState::ShowWork(Simulation& simulation, Simulated& simulated, float a) {
    const RaiseFrame frame = RaiseAt(a, simulated.Height());
    if (frame.sunk) {
        // The scaffolding grows only when both it and the enclosure manager exist; the return
        // value does not depend on that.
        if (simulated.TheScaffolding() && simulation.enclosureManager)
            simulated.TheScaffolding()->SetHeight(
                *simulation.enclosureManager, frame.scaffoldingHeight, CameraBillboard(simulation));
    } else if (ParticleSystemManager* particles = simulation.particleSystemManager.get()) {
        // Each effect is asked for once; the client's flag guards the request.
        for (auto& [client, effect] :
             {std::pair{simulated.dustParticleSystemRequestDelegate, kSmoke},
              std::pair{simulated.starsParticleSystemRequestDelegate, kStars}}) {
            // The flag sits on the shared client object, so setting it through this copy of the
            // pointer is seen in the next frame and by EndWork.
            if (!client || client->isAssigned) continue;
            particles->RequestParticles(effect, 0, 0, 1.0f, client);
            client->isAssigned = true;
        }
    }
    // The answer comes from the share alone, so it holds even when nothing could be drawn.
    return frame.sunk;
}

Building::ErectingState::RaiseFrame Building::ErectingState::RaiseAt(float a, float height) {
    // For a height of 40, a share of 0.75 gives scaffolding at 0.25 * 2 * 40 * 0.33 = 6.6 and the
    // building sunk by the full 40. At 0.25 the margin m is 20 / 40 = 0.5, the mask 2 * 0.25 + 0.5
    // = 1 and the offset -20. At exactly 0.5 the second branch gives -40, the same as the first,
    // so the building does not jump when the halves change; at 0 the offset is 0. Heights up to 10
    // use a fixed margin of 0.15.
    if (a > 0.5f) return {true, (1.0f - a) * 2.0f * height * 0.33f, 1.0f, -height};
    const float m = height > 10.0f ? 20.0f / height : 0.15f;
    return {false, 0.0f, 2.0f * a + m, -2.0f * a * height};
}

void Building::ErectingState::Leave(Simulation& simulation, Simulated& simulated) {
    EndWork(simulation, simulated);
}

// Static and free of the state's own data, so other work that uses the same scaffolding, fence and
// effects can end through it as well.
void Building::ErectingState::EndWork(Simulation& simulation, Simulated& simulated) {
    simulated.SetUseFootprintIntersection(false);
    simulated.ClearSimulateOnce();
    simulated.timebarMixinArgs.hasTimebar = false;
    simulated.m_pNamebarMixinArgs.m_bHasNamebar = false;
    simulated.SetVisible(true);
    BuildingLookService* looks = ServiceOf<&GameServices::buildingLooks>(simulation);
    // The look is restored only when there is both a display and a service to do it.
    if (simulated.DisplayController() && looks)
        looks->EndConstructionLook(*simulated.DisplayController());
    simulated.RemoveScaffolding(simulation);
    simulated.RemoveFence(simulation);
    // Clears what the countdown left over, which may be below 0.
    simulated.GetEntity<ErectableDecorator>()->SetRaisingTimeRemaining(0.0);
    for (auto& client : {simulated.dustParticleSystemRequestDelegate,
                         simulated.starsParticleSystemRequestDelegate}) {
        // The request is withdrawn before the flag is cleared. Clearing the flag lets later work
        // on the same building ask for its smoke and stars again.
        if (!client) continue;
        if (simulation.particleSystemManager)
            simulation.particleSystemManager->RemoveRequestWithDelegate(client.get());
        client->isAssigned = false;
    }
    // A building without an employee sends no RETURN.
    if (const std::optional<Identity> worker = Employee(simulated))
        simulation.Router().Send(ReturnCommand::Create(simulated.Id(), *worker));
    simulated.EnableAnimateAction(false);
}

// --- "rushingbuild" ----------------------------------------------------------------------------

void Building::RushingBuildState::Enter(Simulation& simulation, Simulated& simulated) {
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const uint64_t erectionTime = erectable->ErectionTime();
    const uint64_t now = MVUtils::EpochTime();
    // The planned finish is read before it is overwritten below, since the rush percentage is
    // worked out from it. A building with no erection time may lack a finish, and now stands in
    // for it.
    const uint64_t complete = erectionTime != 0 ? RequireCompleteTime(simulated, *erectable)
                                                : erectable->ErectionCompleteTime().value_or(now);
    simulated.CalculateRushCompletionPercent(complete, erectionTime);
    // From here on the finish time means the moment of the rush, and Leave passes it to the
    // record.
    erectable->SetErectionCompleteTime(now);
    RushingSomething::Enter(simulation, simulated);
}

void Building::RushingBuildState::Leave(Simulation& simulation, Simulated& simulated) {
    if (const std::optional<Identity> worker = Employee(simulated)) {
        // The worker's pending commands are cleared before RETURN is sent; in the other order the
        // clearing could take the RETURN with it. A worker that is not found in the simulation is
        // still sent the command.
        if (Simulated* found = simulation.FindSimulated(*worker)) found->ClearPendingCommands();
        simulation.Router().Send(ReturnCommand::Create(simulated.Id(), *worker));
    }
    if (NotificationService* notifications = ServiceOf<&GameServices::notifications>(simulation))
        notifications->CancelNotification("build:" + simulated.Id().Describe());
    auto erectable = simulated.GetEntity<ErectableDecorator>();
    const Value& percent = simulated.Variable().Item(Simulated::RUSH_PERCENT);
    // Prorate changes the cost in place, so it is applied to a sum started from a new Cost, to
    // keep the building's full rush cost as it was.
    CostPtr cost = Cost::Add(std::make_shared<Cost>(), erectable->BuildRushCost());
    cost->Prorate(static_cast<float>(percent.NumberAsDouble()));
    BuildingRecordService* records = ServiceOf<&GameServices::buildingRecords>(simulation);
    // The record carries the reduced cost and the finish time set on entry, or 0 if there is none.
    // Without the record service or the callback the rush goes unrecorded.
    if (records && simulation.ModifyGameStateSimulated)
        if (auto record = records->RushBuildRecord(simulated, cost,
                                                   erectable->ErectionCompleteTime().value_or(0)))
            simulation.ModifyGameStateSimulated(simulated, record);
}

CostPtr Building::RushingBuildState::GetRushCost(Simulation&, Simulated& simulated) {
    // This is the full cost; the reduction for time already served is applied in Leave.
    return simulated.GetEntity<ErectableDecorator>()->BuildRushCost();
}

}  // namespace town
