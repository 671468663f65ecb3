// The session's registry of named states, every game mode's state object made once per process,
// and the steps of the session's construction that reach the layers above it.
#include <array>
#include <string>
#include <vector>

#include "economy/events/CommunityEventManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "presentation/KXCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEffectManager.h"
#include "presentation/WorldSceneCamera.h"
#include "services/store/PlayHavenController.h"
#include "services/store/PushNotificationManager.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionStartup.h"
#include "session/SessionState.h"
#include "session/modes/AgeGate.h"
#include "session/modes/BrowsingRecipes.h"
#include "session/modes/Clearing.h"
#include "session/modes/CommunityEventSession.h"
#include "session/modes/Credits.h"
#include "session/modes/DragFeeding.h"
#include "session/modes/Editing.h"
#include "session/modes/Expanding.h"
#include "session/modes/GetJelly.h"
#include "session/modes/HardSpendConfirm.h"
#include "session/modes/HardSpendPassthrough.h"
#include "session/modes/Help.h"
#include "session/modes/InAppPurchasing.h"
#include "session/modes/InsufficientDialog.h"
#include "session/modes/Inventory.h"
#include "session/modes/MoveBuildingInEdit.h"
#include "session/modes/MoveBuildingInPlacement.h"
#include "session/modes/MoveBuildingPanningInEdit.h"
#include "session/modes/MoveBuildingPanningInPlacement.h"
#include "session/modes/NewExpansion.h"
#include "session/modes/Options.h"
#include "session/modes/Paving.h"
#include "session/modes/Placing.h"
#include "session/modes/Playing.h"
#include "session/modes/SelectedPlaying.h"
#include "session/modes/SellBuildingConfirmation.h"
#include "session/modes/SessionDebug.h"
#include "session/modes/Shopping.h"
#include "session/modes/ShowingDialog.h"
#include "session/modes/StashBuildingConfirmation.h"
#include "session/modes/UnitBusy.h"
#include "session/modes/UnitIdle.h"
#include "session/modes/Vending.h"
#include "session/states/Authorizing.h"
#include "session/states/CheckPatching.h"
#include "session/states/ErrorDialog.h"
#include "session/states/FBAgeGate.h"
#include "session/states/FacebookLogin.h"
#include "session/states/FacebookLogout.h"
#include "session/states/GameStarting.h"
#include "session/states/GameStopping.h"
#include "session/states/Movie.h"
#include "session/states/ResolveUser.h"
#include "session/states/Stopping.h"
#include "session/states/Sunset.h"
#include "session/states/Sync.h"
#include "session/states/VisitGameStarting.h"

namespace town {

namespace {

// The community event mode opens only while an event runs.
bool HasActiveCommunityEvent(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game && game->communityEventManager && game->communityEventManager->GetActiveEvent();
}

// The dialog mode shows every queued record in one visit, records added during it too. So a
// request while it shows (a live event's record arriving during the daily bonus) or right
// behind a queued one (the calendar's answer and play's flag in one frame) would only leave it
// and build its current dialog again: such a request is dropped.
bool NotShowingDialogs(const Session& session) {
    const std::vector<Session::StateChangeRequest> queued = session.QueuedStateChanges();
    if (!queued.empty()) return queued.back().state != "ShowingDialog";
    return session.TheState() != Session::FindState("ShowingDialog")->state;
}

// One object of the state class for the whole process.
template <typename S>
Session::State* Shared() {
    static S state;
    return &state;
}

}  // namespace

std::span<Session::RegisteredState> Session::States() {
    // clang-format off
    static std::array<RegisteredState, 47> registry = {{
        {"CheckPatching", Shared<CheckPatching>(), nullptr},
        {"Stopping", Shared<Stopping>(), nullptr},
        {"Authorizing", Shared<Authorizing>(), nullptr},
        {"GameStarting", Shared<GameStarting>(), nullptr},
        {"GameStopping", Shared<GameStopping>(), nullptr},
        {"Playing", Shared<Playing>(), nullptr},
        {"SelectedPlaying", Shared<SelectedPlaying>(), nullptr},
        {"Shopping", Shared<Shopping>(), nullptr},
        {"Inventory", Shared<Inventory>(), nullptr},
        {"CommunityEvent", Shared<CommunityEventSession>(), HasActiveCommunityEvent},
        {"BrowsingRecipes", Shared<BrowsingRecipes>(), nullptr},
        {"Paving", Shared<Paving>(), nullptr},
        {"Placing", Shared<Placing>(), nullptr},
        {"MoveBuildingInEdit", Shared<MoveBuildingInEdit>(), nullptr},
        {"MoveBuildingInPlacement", Shared<MoveBuildingInPlacement>(), nullptr},
        {"MoveBuildingPanningInEdit", Shared<MoveBuildingPanningInEdit>(), nullptr},
        {"MoveBuildingPanningInPlacement", Shared<MoveBuildingPanningInPlacement>(), nullptr},
        {"DragFeeding", Shared<DragFeeding>(), nullptr},
        {"Sync", Shared<Sync>(), nullptr},
        {"InAppPurchasing", Shared<InAppPurchasing>(), nullptr},
        {"ShowingDialog", Shared<ShowingDialog>(), NotShowingDialogs},
        {"HardSpendConfirm", Shared<HardSpendConfirm>(), nullptr},
        {"HardSpendPassthrough", Shared<HardSpendPassthrough>(), nullptr},
        {"InsufficientDialog", Shared<InsufficientDialog>(), nullptr},
        {"Expansion", Shared<NewExpansion>(), nullptr},
        {"Expanding", Shared<Expanding>(), nullptr},
        {"Clearing", Shared<Clearing>(), nullptr},
        {"Options", Shared<Options>(), nullptr},
        {"Movie", Shared<Movie>(), nullptr},
        {"Debug", Shared<SessionDebug>(), nullptr},
        {"ErrorDialog", Shared<ErrorDialog>(), nullptr},
        {"GetJelly", Shared<GetJelly>(), nullptr},
        {"Editing", Shared<Editing>(), nullptr},
        {"Credits", Shared<Credits>(), nullptr},
        {"SellBuildingConfirmation", Shared<SellBuildingConfirmation>(), nullptr},
        {"StashBuildingConfirmation", Shared<StashBuildingConfirmation>(), nullptr},
        {"vending", Shared<Vending>(), nullptr},
        {"resolve_user", Shared<ResolveUser>(), nullptr},
        {"visit_friend", Shared<VisitGameStarting>(), nullptr},
        {"UnitBusy", Shared<UnitBusy>(), nullptr},
        {"UnitIdle", Shared<UnitIdle>(), nullptr},
        {"AgeGate", Shared<AgeGate>(), nullptr},
        {"Help", Shared<Help>(), nullptr},
        {"FBAgeGate", Shared<FBAgeGate>(), nullptr},
        {"FacebookLogin", Shared<FacebookLogin>(), nullptr},
        {"FacebookLogout", Shared<FacebookLogout>(), nullptr},
        {"Sunset", Shared<Sunset>(), nullptr},
    }};
    // clang-format on
    return registry;
}

// --- Construction -----------------------------------------------------------------------------

void SessionStartup::InitUtilities() {
    MVUtils::Init();
    KXSettings::Init();
}

void SessionStartup::MakeCamera(Session& session) {
    // The camera the host put into the scene for the world; none in a scene without one.
    session.TheCamera = std::make_shared<KXCamera>(WorldSceneCamera::MarkedMain());
}

void SessionStartup::MakePresentation(Session& session) {
    session.musicManager = MusicManager::CreateMusicManager();
    session.TheSoundEffectManager = &SoundEffectManager::CreateSoundEffectManager();
}

void SessionStartup::MakeGuiLayers(Session& session) {
    session.simulationContext = KXUIBuilder::PushNewScreenContext();
    // A scene whose GUI view comes later (a host that builds it after the content) gets no
    // scratch layer: making the view here would load the GUI's atlases before the world's.
    if (GUIMainView* view = GUIMainView::CurrentInstance()) {
        session.simulationScratchScreen = KXUIBuilder::MakeAndPushScratchLayer(&session);
        if (platform::SceneObject* object = session.simulationScratchScreen->sceneObject())
            object->SetName("Simulation Scratch Screen Layer");
        // At the very back of the GUI: the world-anchored widgets stay behind every screen.
        const platform::Camera* camera = view->Cam();
        session.simulationScratchScreen->SetPosition(0.0f, 0.0f,
                                                     camera ? camera->farClipPlane - 0.1f : 0.0f);
    }
    session.currentGuiContext = KXUIBuilder::PushNewScreenContext();
}

void SessionStartup::InitLanguage() {
    if (Language::CurrentLanguage() == LanguageCode::N)
        Language::Init(MVUtils::GetPersistentAssetsPath());
}

void SessionStartup::MakePlacements(Session& session) {
    session.playHavenController = std::make_shared<PlayHavenController>();
}

void Session::AssembleServices() {
    SessionStartup& startup = SessionStartup::Current();
    startup.MakeCamera(*this);
    startup.MakePresentation(*this);
    pushNotificationManager = std::make_shared<PushNotificationManager>(
        [this](const std::string& requestId, MVServer::JsonResponseHandler handler) {
            RegisterExternalCallback(requestId, std::move(handler));
        });
    // One for the process: a later session keeps the switches the first one made, and the
    // manager's operations reach the newest session (an earlier one may be gone).
    if (!debugManager) debugManager = std::make_shared<DebugManager>(this);
    debugManager->session = this;
    InitScreenSwipeEffects();
    startup.MakeGuiLayers(*this);
}

void Session::AssemblePlacements() { SessionStartup::Current().MakePlacements(*this); }

void Session::PrepareSplashScreens() {
    GameStarting::ResetShowSplashScreen(InOrBackFromFriendsGame()
                                            ? GameStarting::SplashScreenState::Wendle
                                            : GameStarting::SplashScreenState::Loading);
}

}  // namespace town
