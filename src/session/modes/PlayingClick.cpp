// A click on a world object, carried out the frame after the tap: its click command, its
// selection transition, the selected mode, or the note of a landmark that is not open yet.
#include <memory>
#include <optional>
#include <string>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "presentation/SoundService.h"
#include "session/modes/BaseTransitionBinding.h"
#include "session/modes/Playing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

void PlaySound(Session& session, const std::optional<std::string>& sound) {
    if (!sound) return;
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->Play(session.TheSoundEffectManager, *sound);
}

}  // namespace

void Session::Playing::SimulatedClick(Simulated* clickedSim, Session& session) {
    if (clickedSim == nullptr) return;
    clickedSim->BounceEnd();
    for (const Simulated::ClickListener& listener : clickedSim->ClickListeners())
        if (listener && *listener) (*listener)();
    std::optional<std::string> sound = clickedSim->Entity()->SoundOnTouch();
    Game* game = session.TheGame().get();
    const town::InteractionState& interaction = clickedSim->InteractionState();
    if (interaction.HasClickCommandFunctionality()) {
        if (game && game->simulation)
            game->simulation->Router().Send(
                ClickedCommand::Create(Identity::Null(), clickedSim->Id()));
        if (game && game->selected) {
            session.ChangeState("Playing", true);
            game->selected = nullptr;
        }
        sound.reset();
    } else if (const std::shared_ptr<BaseTransitionBinding>& transition =
                   interaction.SelectedTransition()) {
        sound = clickedSim->Entity()->SoundOnSelect();
        if (game) game->selected = clickedSim;
        transition->Apply(session);
    } else if (interaction.IsSelectable()) {
        sound = clickedSim->Entity()->SoundOnSelect();
        if (game) game->selected = clickedSim;
        session.ChangeState("SelectedPlaying", true);
    } else {
        ExplainComingSoon(session, *clickedSim);
    }
    PlaySound(session, sound);
}

}  // namespace town
