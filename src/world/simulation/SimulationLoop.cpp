// The world's per-frame advance, its fixed step, its drawing pass and its debug overlays.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "economy/swarm/SwarmManager.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "presentation/DisplayControllerFlags.h"
#include "presentation/IDisplayController.h"
#include "presentation/ParticleSystemManager.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/debug/DebugManager.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

constexpr uint32_t kAnimatedFlags =
    Simulated::MOBILE | Simulated::FORCE_ANIMATE_ACTION | Simulated::FORCE_ANIMATE_FOOTPRINT |
    Simulated::FORCE_ANIMATE_BOUNCE | Simulated::FORCE_ANIMATE_BOUNCE_START |
    Simulated::FORCE_ANIMATE_BOUNCE_END;

bool ThoughtShown(const Simulated& simulated) {
    const std::shared_ptr<IDisplayController>& thought = simulated.ThoughtDisplayController();
    return thought && HasAnyFlag(thought->Flags(), DisplayControllerFlags::VISIBLE_AND_VALID_STATE);
}

}  // namespace

float Simulation::EngineTime() const {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->time()) : timeLast;
}

float Simulation::BeginAdvance(Session& session) {
    debugManager = session.TheDebugManager().get();
    const float t = EngineTime();
    // The first advance counts one step's time from just before now. The frame time is that
    // step itself rather than t minus (t - 0.1), which rounding could leave a hair short.
    const float elapsed = advanced ? t - timeLast : TIME_STEP;
    // Taken before the steps: when one throws, the next frame does not count this one again.
    timeLast = t;
    return elapsed;
}

void Simulation::OnUpdate(Session& session) {
    const float elapsed = BeginAdvance(session);
    Advance(session, elapsed);
    if (!KXSettings::UseActionFile() && game) game->LocalSaveCheck(elapsed);
}

bool Simulation::IterateFirstUpdate(Session& session) {
    if (firstUpdatePhase == FirstUpdatePhase::Done) return true;
    const double begun = game ? game->LoadStopwatchNow() : 0.0;
    const auto spent = [this, begun] {
        return game && game->LoadStopwatchNow() - begun > game->loadSliceSeconds;
    };
    // Whether this call has taken any time on the stopwatch yet.
    const auto used = [this, begun] { return game && game->LoadStopwatchNow() > begun; };
    if (firstUpdatePhase == FirstUpdatePhase::NotBegun) {
        firstUpdateElapsed = BeginAdvance(session);
        advanced = true;
        interpolant = timeAccum / TIME_STEP;
        firstUpdateNext = 0;
        firstUpdatePhase = FirstUpdatePhase::Animating;
    }
    // Whether this call has done any of the update yet.
    bool worked = false;
    if (firstUpdatePhase == FirstUpdatePhase::Animating) {
        platform::Camera* sceneCamera = TheCamera();
        ParticleSystemManager* particles = particleSystemManager.get();
        while (firstUpdateNext < simulateds.size()) {
            AnimateOne(*simulateds[firstUpdateNext++], sceneCamera, particles);
            worked = true;
            if (spent()) return false;
        }
        AnimateDebug();
        timeAccum += firstUpdateElapsed;
        firstUpdatePhase = FirstUpdatePhase::Stepping;
    }
    // A step's start (routing, the list's copy) is the longest single piece of the update: it
    // begins a call of its own once the call has taken any time.
    while (stepping || timeAccum >= TIME_STEP) {
        if (!stepping) {
            if (worked && used()) return false;
            BeginStep();
            worked = true;
            firstUpdateNext = 0;
            firstUpdateRefiled = 0;
            if (spent()) return false;
        }
        try {
            while (firstUpdateNext < simulatedsCopy.size()) {
                SimulateOne(*simulatedsCopy[firstUpdateNext++], session);
                worked = true;
                if (firstUpdateNext < simulatedsCopy.size() && spent()) return false;
            }
            // Every object is filed anew: the refile goes over as many calls as it needs, in
            // the list's order, as the step's end would refile them.
            while (scene && firstUpdateRefiled < simulateds.size()) {
                if (worked && spent()) return false;
                scene->Refile(*simulateds[firstUpdateRefiled++]);
                worked = true;
            }
            FinishStep();
        } catch (...) {
            ReleaseStep();
            throw;
        }
        AfterStep();
        worked = true;
    }
    firstUpdatePhase = FirstUpdatePhase::Done;
    // The frames the slices took are the loading screen's, not the world's: the next advance
    // counts from here, as it would from the end of the update in one call.
    timeLast = EngineTime();
    if (!KXSettings::UseActionFile() && game) game->LocalSaveCheck(firstUpdateElapsed);
    return true;
}

void Simulation::OnUpdateVisitParkState(Session& session) {
    debugManager = session.TheDebugManager().get();
    const float t = EngineTime();
    timeLast = t;
    Advance(session, TIME_STEP);
}

void Simulation::Advance(Session& session, float elapsed) {
    advanced = true;
    interpolant = timeAccum / TIME_STEP;
    Animate();
    timeAccum += elapsed;
    while (timeAccum >= TIME_STEP) {
        moreStepsDue = timeAccum >= 2 * TIME_STEP;
        try {
            Simulate(session);
        } catch (...) {
            moreStepsDue = false;
            throw;
        }
        moreStepsDue = false;
        AfterStep();
    }
}

void Simulation::AfterStep() {
    if (particleSystemManager) particleSystemManager->OnUpdate(TIME_STEP);
    if (enclosureManager) enclosureManager->OnUpdate(*this);
    SwarmManager::Instance()->OnUpdate(*this, TIME_STEP);
    timeSimulation += static_cast<double>(TIME_STEP);
    timeAccum -= TIME_STEP;
}

void Simulation::Simulate(Session& session) {
    BeginStep();
    try {
        for (size_t i = 0; i < simulatedsCopy.size(); ++i) SimulateOne(*simulatedsCopy[i], session);
        EndStep();
    } catch (...) {
        ReleaseStep();
        throw;
    }
}

void Simulation::BeginStep() {
    boughtWaypointsFresh = false;
    router.Route();
    stepping = true;
    simulatedsCopy.resize(simulateds.size());
    for (size_t i = 0; i < simulateds.size(); ++i) simulatedsCopy[i] = simulateds[i].get();
}

void Simulation::SimulateOne(Simulated& simulated, Session& session) {
    if (!simulated.Simulate(*this, session)) return;
    // Removed already by another object's work this step: nothing more to do.
    if (!Holds(simulated)) return;
    simulated.SetFootprint(this, false);
    RemoveSimulated(simulated);
}

void Simulation::EndStep() {
    if (scene) scene->OnUpdate(simulateds);
    FinishStep();
}

void Simulation::FinishStep() {
    boughtWaypointsFresh = false;
    ReleaseStep();
}

void Simulation::ReleaseStep() {
    // However the step ends, the list is emptied and the objects removed during it are let go
    // in their order in the list, as releasing a list of shares would.
    stepping = false;
    simulatedsCopy.clear();
    std::vector<std::pair<size_t, std::shared_ptr<Simulated>>> gone;
    gone.swap(removedInStep);
    std::sort(gone.begin(), gone.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : gone) entry.second.reset();
    // The room stays for the next step.
    gone.clear();
    gone.swap(removedInStep);
}

void Simulation::Animate() {
    platform::Camera* sceneCamera = TheCamera();
    ParticleSystemManager* particles = particleSystemManager.get();
    for (size_t i = 0; i < simulateds.size(); ++i)
        AnimateOne(*simulateds[i], sceneCamera, particles);
    AnimateDebug();
}

void Simulation::AnimateOne(Simulated& simulated, platform::Camera* sceneCamera,
                            ParticleSystemManager* particles) {
    const std::shared_ptr<IDisplayController>& display = simulated.DisplayController();
    if (simulated.simFlags & Simulated::FIRST_ANIMATE) {
        simulated.FirstAnimate(*this);
        simulated.Animate(*this);
        if (display) display->OnUpdate(sceneCamera, particles);
    } else {
        if (simulated.simFlags & kAnimatedFlags) simulated.Animate(*this);
        if (display && HasAnyFlag(display->Flags(), DisplayControllerFlags::SWITCHED_STATE |
                                                        DisplayControllerFlags::NEED_UPDATE)) {
            display->OnUpdate(sceneCamera, particles);
            display->SetFlags(display->Flags() & ~DisplayControllerFlags::SWITCHED_STATE);
        }
    }
    if (ThoughtShown(simulated)) simulated.AnimateOtherControllers(*this);
}

void Simulation::AnimateDebug() {
    if (debugManager && (debugManager->showHitBoxes || debugManager->showFootprints ||
                         debugManager->showExpansionBorders)) {
        for (size_t i = 0; i < simulateds.size(); ++i) simulateds[i]->AnimateDebugHitBox(*this);
    }
}

platform::Vector2 Simulation::ScreenPositionFromWorldPosition(
    const platform::Vector3& worldPosition) const {
    if (!camera) return platform::Vector2(0.0f, 0.0f);
    const platform::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    return platform::Vector2(screen.x, KXGUI::GetScreenHeight() - screen.y);
}

void Simulation::UpdateControls() {
    for (size_t i = 0; i < simulateds.size(); ++i) simulateds[i]->UpdateControls(*this);
}

void Simulation::UpdateDebugHitBoxes() {
    if (!KXSettings::DebugDisplayControllers()) return;
    const bool show = debugManager && debugManager->showHitBoxes;
    for (const std::shared_ptr<Simulated>& simulated : simulateds)
        simulated->SetDebugHitBoxesVisible(show);
}

void Simulation::UpdateDebugFootprints() {
    if (!KXSettings::DebugDisplayControllers()) return;
    const bool show = debugManager && debugManager->showFootprints;
    for (const std::shared_ptr<Simulated>& simulated : simulateds)
        simulated->SetDebugFootprintsVisible(show);
}

void Simulation::UpdateDebugExpansionBorders() {
    if (!KXSettings::DebugDisplayControllers() || !terrain) return;
    if (debugManager && debugManager->showExpansionBorders)
        terrain->OutlineAllExpansionSlots();
    else
        terrain->HideAllExpansionSlots();
}

}  // namespace town
