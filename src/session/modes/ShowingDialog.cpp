// The dialog queue mode: entering, leaving, the frame and the walk along the queue.
#include "session/modes/ShowingDialog.h"

#include <exception>
#include <memory>
#include <string>

#include "economy/rewards/ItemDropManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/GuidanceService.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Null both without a game and without a queue, so callers test one pointer. The game owns the
// queue; the pointer is for immediate use.
DialogPackageManager* Queue(const Session& session) {
    Game* game = session.TheGame().get();
    return game ? game->dialogPackageManager.get() : nullptr;
}

// Peeks without removing: the record stays at the head while its screen is up. A null head passes
// through CreateDialog as "no screen", which is how an empty queue ends in "Playing".
std::shared_ptr<DialogInputData> Head(const Session& session) {
    DialogPackageManager* queue = Queue(session);
    return queue ? queue->PeekCurrentDialogInput() : nullptr;
}

GuidanceService* Guidance(const Session& session) {
    Game* game = session.TheGame().get();
    return game ? game->services.guidance.get() : nullptr;
}

// The builder's failure: the log dump, the top screen (the scratch layer with whatever was
// added to it) released and a new scratch layer in its place.
void RecoverFromFailedDialog(Session& session, const Session::ShowingDialog::VisitPtr& visit,
                             const Exception* error) {
    MVUtils::LogDump(&session, "failed_dialog", error, nullptr);
    KXUIBuilder::ReleaseTopScreen();
    // The Visit is shared with the button closures, so the new layer goes into the existing one;
    // closures and later dialogs then find the replacement, not the released layer.
    visit->layer = KXUIBuilder::MakeAndPushScratchLayer(&session);
}

// "dialogs_to_show" false and back to "Playing" in a new screen context.
void BackToPlaying(Session& session) {
    session.AddAsyncResponse("dialogs_to_show", Value(false), false);
    session.ChangeState("Playing", true);
}

// The head record removed and the closing screen closed; then the new head, or none once the
// queue is empty and "Playing" has been asked for.
std::shared_ptr<DialogInputData> RemoveHead(Session& session, KXGUIScreen* closingScreen) {
    // The removal comes before the count, so the count covers what is left: with two records
    // queued, one remains and is returned; with one queued, none remains and "Playing" is asked
    // for.
    Game* game = session.TheGame().get();
    if (DialogPackageManager* queue = Queue(session)) queue->RemoveCurrentDialogInput(*game);
    if (closingScreen) closingScreen->Close();
    DialogPackageManager* queue = Queue(session);
    const size_t remaining = queue ? queue->GetNumQueuedDialogInputs() : 0;
    if (remaining > 0) {
        std::shared_ptr<DialogInputData> next = queue->PeekCurrentDialogInput();
        MVUtils::DebugLog(Value(
            "SessionShowingDialog.AdvanceToNextDialog - There are " + std::to_string(remaining) +
            " dialogs remaining to show, going to create the next dialog with inputdata of type " +
            (next ? Session::ShowingDialog::ClassOf(*next) : std::string("null"))));
        // A null head is treated like an empty queue, even when the count was above zero.
        if (next) return next;
    }
    MVUtils::DebugLog(
        Value("SessionShowingDialog.AdvanceToNextDialog - No more dialogs remaining "
              "to show, going to go back to Session Playing"));
    BackToPlaying(session);
    return nullptr;
}

}  // namespace

void Session::ShowingDialog::OnEnter(Session& session) {
    Game* game = session.TheGame().get();
    if (game && game->dropManager) game->dropManager->MarkForClearCurrentDrops();

    Session* const s = &session;
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushStandardUI(
        s, true, nullptr,
        [s] {
            s->AddAsyncResponse("store_open_type", Value("store_open_button"), false);
            s->ChangeState("Shopping", true);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        false);
    // Stored before the first dialog is built, because CreateQuestDialog reads the HUD from the
    // session properties.
    session.properties->dialogHud = hud;
    KXUIBuilder::EnableHudUI(hud.get(), false);

    auto visit = std::make_shared<Visit>();
    // Pushed after the HUD, so the scratch layer is on top and a failed build releases that layer
    // and not the HUD.
    visit->layer = KXUIBuilder::MakeAndPushScratchLayer(s);
    CreateOrAdvanceDialog(Head(session), visit, session);

    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
    if (GuidanceService* guidance = Guidance(session))
        guidance->EnableSimulationHandler(session, false);
    // Paired with the removal in OnLeave; both must name the same id, or the entry would stay
    // listed after the mode ends.
    if (game && game->simulation) game->simulation->WhitelistSimulated(kNoObjectDid);
}

// Undoes the HUD, guidance and whitelist steps of OnEnter. The HUD is slid in first, while the
// properties still hold it; after the reset there is no pointer left to pass.
void Session::ShowingDialog::OnLeave(Session& session) {
    KXUIBuilder::EnableHudUI(session.properties->dialogHud.get(), true);
    session.properties->dialogHud.reset();
    if (GuidanceService* guidance = Guidance(session))
        guidance->EnableSimulationHandler(session, true);
    Game* game = session.TheGame().get();
    if (game && game->simulation) game->simulation->UnWhitelistSimulated(kNoObjectDid);
}

void Session::ShowingDialog::OnUpdate(Session& session) {
    Playing::StepTownBehindMenu(session);
    // The copied pointer keeps the game alive until the drops have been updated.
    const std::shared_ptr<Game> game = session.TheGame();
    if (game && game->dropManager && game->simulation)
        game->dropManager->OnUpdate(session, game->simulation->TheCamera(), true);
}

void Session::ShowingDialog::HandleKXGUIEvent(KXGUIEvent& event, Session& session) {
    (void)event;
    (void)session;
}

void Session::ShowingDialog::CreateOrAdvanceDialog(std::shared_ptr<DialogInputData> record,
                                                   const VisitPtr& visit, Session& session) {
    // A loop, not recursion: any number of records without a screen drain in one call.
    for (;;) {
        std::shared_ptr<KXGUIScreen> screen;
        try {
            screen = CreateDialog(record, visit, session);
        } catch (const Exception& error) {
            // The town's own exception goes to the log dump as it is; the handler below wraps a
            // standard one, since the recovery takes an Exception. Both leave the screen null, so
            // the failed record is dropped like one with nothing to show.
            RecoverFromFailedDialog(session, visit, &error);
        } catch (const std::exception& error) {
            const Exception wrapped(error.what());
            RecoverFromFailedDialog(session, visit, &wrapped);
        }
        if (screen) return;
        // There is no screen to close here. If the first record throws, the second yields nothing
        // and the third shows, two records are removed and the third stays at the head, waiting
        // for its button.
        record = RemoveHead(session, nullptr);
        if (!record) return;
    }
}

void Session::ShowingDialog::AdvanceToNextDialog(const VisitPtr& visit, Session& session,
                                                 KXGUIScreen* closingScreen) {
    // A null result means "Playing" has already been requested, so there is nothing more to build.
    if (std::shared_ptr<DialogInputData> next = RemoveHead(session, closingScreen))
        CreateOrAdvanceDialog(std::move(next), visit, session);
}

}  // namespace town
