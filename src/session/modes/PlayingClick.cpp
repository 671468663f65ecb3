// A click on a world object, carried out the frame after the tap: its click command, its
// selection transition, the selected mode, or the note of a landmark that is not open yet.
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/Identity.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/toolkit/localization/Language.h"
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

// The landmark's own content names its note and the beat that goes with it.
constexpr const char* kComingSoonTextKey = "coming_soon_text";
constexpr const char* kComingSoonSoundKey = "coming_soon_sound";

// A missing key and a value that is not a string both give nullopt, so callers have one case to
// handle.
std::optional<std::string> InvariableText(const Simulated& simulated, const char* key) {
    Value value;
    if (!simulated.Invariable().TryGetValue(key, value) || !value.IsString()) return std::nullopt;
    return value.AsString();
}

}  // namespace

// An empty sound is how a caller asks for silence, as SimulatedClick does after a click command.
void Session::Playing::PlaySound(Session& session, const std::optional<std::string>& sound) {
    Game* game = session.TheGame().get();
    if (!sound || game == nullptr || !game->services.sounds) return;
    game->services.sounds->Play(session.TheSoundEffectManager, *sound);
}

void Session::Playing::ExplainComingSoon(Session& session, Simulated& clicked) {
    Value did;
    // The type is tested before the number is read, and any object other than the landmark leaves
    // here, so SimulatedClick can call this for whatever it cannot otherwise handle.
    if (!clicked.Invariable().TryGetValue("did", did) || !did.IsInteger() ||
        did.NumberAsDouble() != kComingSoonLandmarkDid)
        return;
    Game* game = session.TheGame().get();
    if (game == nullptr || !game->dialogPackageManager) return;
    const std::optional<std::string> text = InvariableText(clicked, kComingSoonTextKey);
    // A landmark without a text still gets its note, with the text left empty; the sound is
    // optional in the same way.
    auto note = std::make_shared<ExplanationDialogInputData>(
        text ? std::optional<std::string>(Language::Get(*text)) : std::nullopt,
        InvariableText(clicked, kComingSoonSoundKey));
    // The batch is queued before "dialogs_to_show" is posted, so the note is there when the
    // request is served.
    game->dialogPackageManager->AddDialogInputBatch(*game, {note}, DialogInputData::NO_ID);
    session.AddAsyncResponse("dialogs_to_show", Value(true));
}

// The first case that fits wins: click command, then selection transition, then plain selection,
// then the coming-soon note. An object with both a command and a transition therefore only gets
// its command.
void Session::Playing::SimulatedClick(Simulated* clickedSim, Session& session) {
    if (clickedSim == nullptr) return;
    clickedSim->BounceEnd();
    // Listeners run whichever case follows; null pointers and empty functions are skipped.
    for (const Simulated::ClickListener& listener : clickedSim->ClickListeners())
        if (listener && *listener) (*listener)();
    // The touch sound is the default. Both selection cases replace it with the select sound, the
    // command case clears it, and the last case keeps it.
    std::optional<std::string> sound = clickedSim->Entity()->SoundOnTouch();
    Game* game = session.TheGame().get();
    const town::InteractionState& interaction = clickedSim->InteractionState();
    if (interaction.HasClickCommandFunctionality()) {
        if (game && game->simulation)
            game->simulation->Router().Send(
                ClickedCommand::Create(Identity::Null(), clickedSim->Id()));
        // A click command does not select its object, and it also ends a selection made earlier.
        if (game && game->selected) {
            session.ChangeState("Playing", true);
            game->selected = nullptr;
        }
        sound.reset();
    } else if (const std::shared_ptr<BaseTransitionBinding>& transition =
                   interaction.SelectedTransition()) {
        sound = clickedSim->Entity()->SoundOnSelect();
        // Selected is set before the transition is applied, so the mode it leads to finds the
        // object.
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
