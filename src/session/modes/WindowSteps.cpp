/*
 * Sets up the HUD, guidance and camera for a window shown over the town, and moves the session
 * between that window, the premium-spend confirmation and play. Nothing is kept here between
 * calls: what must outlast one goes into the session's properties, above all `transitionSilently`,
 * which HandOffHardSpend raises and FinishEntry and BackToPlay lower. The HUD and the window have
 * to be built before FinishEntry, which hands them on to guidance.
 */
#include "session/modes/WindowSteps.h"

#include <utility>
#include <vector>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "guidance/GuidanceService.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/ModeStep.h"

namespace town {

namespace {

// The service stays owned by the game, so the pointer is fetched anew for each call and not
// stored; null without a game or a service.
GuidanceService* Guidance(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game ? game->services.guidance.get() : nullptr;
}

}  // namespace

std::shared_ptr<KXGUIStandardScreen> WindowSteps::PushReducedHud(Session& session,
                                                                 const Click& openSoftTab,
                                                                 const Click& openHardTab) {
    // The button callbacks outlive this call and hold the bare pointer, so the session must
    // outlive the HUD.
    Session* const s = &session;
    return KXUIBuilder::MakeAndPushStandardUI(
        s, false, nullptr,
        [s] {
            // Posted ahead of the mode change, so the answer is already waiting when "Shopping"
            // starts.
            s->AddAsyncResponse("store_open_type", Value("store_open_button"));
            s->ChangeState("Shopping", true);
        },
        [s] {
            s->CheckInventorySoftLock();
            s->ChangeState("Inventory", true);
        },
        [s] { s->ChangeState("Options", true); }, [s] { s->ChangeState("Editing", true); }, nullptr,
        nullptr, nullptr, openSoftTab, openHardTab, [s] { s->ChangeState("CommunityEvent", true); },
        nullptr, false);
}

void WindowSteps::SetDialogNeededCallback(Session& session) {
    ModeStep::HoldDialogsForPlay(session);
}

void WindowSteps::RegisterHandler(Session& session, const std::string& handlerId,
                                  const std::shared_ptr<KXGUIStandardScreen>& hud,
                                  const std::shared_ptr<KXGUIScreen>& window) {
    GuidanceService* guidance = Guidance(session);
    if (!guidance) return;
    // A null screen is left out, so guidance gets a list of zero to two screens and no null
    // entries.
    std::vector<std::shared_ptr<KXGUIScreen>> screens;
    if (hud) screens.push_back(KXUIBuilder::HudScreen(hud));
    if (window) screens.push_back(window);
    guidance->RegisterUiHandler(session, handlerId, std::move(screens));
}

void WindowSteps::EnableSimulationHandler(Session& session) {
    if (GuidanceService* guidance = Guidance(session))
        guidance->EnableSimulationHandler(session, true);
}

void WindowSteps::ClearHandler(Session& session, const std::string& handlerId) {
    if (GuidanceService* guidance = Guidance(session)) guidance->RemoveHandler(handlerId);
}

void WindowSteps::FinishEntry(Session& session, const std::string& handlerId,
                              const std::shared_ptr<KXGUIStandardScreen>& hud,
                              const std::shared_ptr<KXGUIScreen>& window) {
    // Ends a silent hand-off: left true, the flag would make the window's next real leave look
    // like one more hand-off.
    session.properties->transitionSilently = false;
    SetDialogNeededCallback(session);
    RegisterHandler(session, handlerId, hud, window);
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
    EnableSimulationHandler(session);
}

void WindowSteps::HandOffHardSpend(Session& session,
                                   std::shared_ptr<Session::HardSpendActions> actions) {
    // Flag and actions are both stored before the change is requested, so the window's leave and
    // the confirmation find them ready.
    session.properties->transitionSilently = true;
    session.properties->hardSpendActions = std::move(actions);
    session.ChangeState("HardSpendConfirm", false);
}

void WindowSteps::BackToPlay(Session& session, const std::string& mode) {
    session.ChangeState(mode, true);
    // Lowered between the two requests, so the leave towards "Playing" is an ordinary one.
    session.properties->transitionSilently = false;
    session.ChangeState("Playing", true);
}

void WindowSteps::AcknowledgeVideo(Session& session, int32_t minutes, Click ok) {
    if (!ok) ok = [] { KXUIBuilder::ReleaseTopScreen(); };
    KXUIBuilder::MakeAndPushAcknowledgeDialog(&session, nullptr, "SUCCESSFUL",
                                              "You skipped " + std::to_string(minutes) + "M!",
                                              std::string("TimeIcon.png"), "OK!", std::move(ok));
}

bool WindowSteps::RewardGranted(const std::string& scope, const std::string& rewardName,
                                int32_t amount) {
    // The name must match exactly: the right name with amount 0, or amount 5 under another name,
    // is refused and logged.
    if (rewardName == scope && amount > 0) return true;
    MVUtils::WarningLog("Video reward \"" + rewardName + "\" of " + std::to_string(amount) +
                        " for " + scope + " grants nothing");
    return false;
}

uint64_t WindowSteps::SecondsLeft(uint64_t readyAt, uint64_t now) {
    // Compared before subtracting because the values are unsigned: 160 against 100 leaves 60,
    // while 100 against 160 would wrap to a huge number instead of 0.
    return readyAt > now ? readyAt - now : 0;
}

}  // namespace town
