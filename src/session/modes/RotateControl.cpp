/*
 * Flips the object when its button is pressed, in one of two ways chosen by whether a simulation
 * was given at construction. With one, the fence and scaffolding are taken down and rebuilt around
 * the flipped footprint; without one, the object is flipped and then warped in the game's own
 * simulation.
 */
#include "session/modes/RotateControl.h"

#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "presentation/IDisplayController.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

Session::RotateControl::RotateControl(Simulated& toRotate, bool isEnabled, Simulation* simulation)
    : toRotate(&toRotate), isEnabled(isEnabled), simulation(simulation) {
    Initialize(WhileAlive(toRotate, [this](Session& session) { Click(session); }), nullptr,
               "Rotate");
}

void Session::RotateControl::Click(Session& session) {
    if (!isEnabled) return;
    GUISessionHooks::Play(session.TheSoundEffectManager, "Rotate");
    if (simulation) {
        // A building under construction: its fence and scaffolding are built around the
        // footprint, which the flip swaps, so they are made again around the new one.
        toRotate->RemoveFence(*simulation);
        toRotate->RemoveScaffolding(*simulation);
        toRotate->SetFlip(!toRotate->Flip());
        toRotate->Animate(*simulation);
        if (toRotate->DisplayController()) toRotate->DisplayController()->SetMaskPercentage(0.0f);
        toRotate->AddFence(*simulation);
        toRotate->AddScaffolding(*simulation);
        return;
    }
    // A finished object has nothing built around it, so the flip is enough. Without a game the
    // flag still turns and only the warp is left out.
    toRotate->SetFlip(!toRotate->Flip());
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->simulation) toRotate->FlipWarp(*game->simulation);
}

void Session::RotateControl::DynamicUpdate(Session& session) {
    (void)session;
    // isEnabled is fixed at construction, so a change in whether the object may be flipped needs a
    // new control.
    KXUIBuilder::UpdateButton(button.get(), isEnabled);
}

}  // namespace town
