// The ways out of a quest dialog of the dialog queue.
#include "session/modes/ShowingDialogQuestExits.h"

#include <functional>
#include <memory>

#include "gamestate/Game.h"
#include "gui/screens/ScreenRowSteps.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "presentation/SoundService.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/QuestDefinition.h"
#include "world/simulation/Simulation.h"

namespace town {

void Session::ShowingDialog::QuestDialogExits::Attach(const std::shared_ptr<KXGUIScreen>& shown,
                                                      bool backgroundCloses) {
    dialog = shown;
    // The buttons hold the exits; the back-button stack, which outlives the dialog, only looks.
    const std::shared_ptr<QuestDialogExits> self = shared_from_this();
    auto close = [self] { self->Close(); };
    ScreenRowSteps::Rewire(*shown, "okay", close);
    ScreenRowSteps::Rewire(*shown, "TouchableBackground",
                           backgroundCloses ? KXUIBuilder::Handler(close) : nullptr);
    const std::weak_ptr<QuestDialogExits> seen = self;
    backEntry = std::make_shared<const std::function<void()>>([seen] {
        if (const std::shared_ptr<QuestDialogExits> exits = seen.lock()) exits->Close();
    });
    AndroidBack::getInstance()->push(backEntry, shown.get());
}

void Session::ShowingDialog::QuestDialogExits::Close() {
    if (closed) return;
    closed = true;
    // The advance closes the dialog, whose buttons may hold the last reference to these exits.
    const std::shared_ptr<QuestDialogExits> keep = shared_from_this();
    // The entry goes before the advance, which may show the next quest dialog and push its own.
    if (AndroidBack* back = AndroidBack::CurrentInstance(); back && backEntry) back->pop(backEntry);
    backEntry.reset();
    Game* game = session->TheGame().get();
    if (game && game->services.sounds)
        game->services.sounds->Play(session->TheSoundEffectManager, kCloseSound);
    // Held here, the dialog outlives the advance that closes it.
    const std::shared_ptr<KXGUIScreen> shown = dialog.lock();
    AdvanceToNextDialog(visit, *session, shown.get());
}

void Session::ShowingDialog::QuestDialogExits::AllDone() {
    if (closed) return;
    const std::shared_ptr<QuestDialogExits> keep = shared_from_this();
    Close();
    Game* game = session->TheGame().get();
    if (game && game->simulation && game->simulation->ModifyGameState)
        game->simulation->ModifyGameState(
            std::make_shared<AutoQuestAllDoneAction>(QuestDefinition::LastAutoQuestId));
}

}  // namespace town
