/*
 * Builds the loading screen and keeps the splash atlases in step with it. CreateLoadingScreen
 * chooses between the normal and the friend-town form from the session's flags, has
 * ResetShowSplashScreen swap the atlases, then pushes the screen, posts it and its policy button
 * to the mailbox and adjusts its elements. These functions are static, so other states can call
 * them without a GameStarting object, and the splash state is shared by the whole process.
 */
#include "session/states/GameStarting.h"

#include <string>
#include <string_view>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Screen.h"
#include "platform/services/UrlOpener.h"
#include "presentation/KXCamera.h"
#include "services/analytics/AnalyticsWrapper.h"

namespace town {

namespace {

constexpr const char* kSplashBg = "splash_bg";
constexpr const char* kSplashBgWendle = "splash_bg_wendle";
constexpr const char* kLocalizedLogo = "localized_logo_en";
constexpr const char* kSaveGameAtlas = "SaveGameUI";
// The friend-town splash picture's own size.
constexpr float kSplashWidth = 2048.0f;
constexpr float kSplashHeight = 1536.0f;

// Null while there is no main view; callers then skip their atlas work.
ZNTextureLibrary* MainLibrary() {
    GUIMainView* view = GUIMainView::GetInstance();
    return view ? view->Library() : nullptr;
}

// The loading screen's element of that name; a missing one fails the calling state.
template <typename T = KXGUIElement>
std::shared_ptr<T> Required(const KXGUIElement& screen, std::string_view name) {
    // An element of the wrong type counts as missing too, because the cast gives null.
    auto element = std::dynamic_pointer_cast<T>(screen.FindChild(name));
    if (!element)
        throw NullReferenceException("Loading screen element missing: " + std::string(name));
    return element;
}

}  // namespace

void Session::GameStarting::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    (void)evt;
    (void)session;
}

std::shared_ptr<KXGUIScreen> Session::GameStarting::CreateLoadingScreen(
    Session& session, bool makeLoadingBar, const std::string& startingProgress,
    bool changeInitState) {
    // True on the way into a friend's town. WasInFriendsGame covers the way back, which shows the
    // same splash but the exit text.
    const bool entering = Session::InFriendsGame();
    const bool friendTown = entering || session.WasInFriendsGame;
    ResetShowSplashScreen(friendTown ? SplashScreenState::Wendle : SplashScreenState::Loading);

    // The handler keeps this raw pointer, so the session must outlive the screen.
    Session* s = &session;
    auto privacy = [s] {
        GUISessionHooks::Play(s->TheSoundEffectManager, "Accept");
        platform::UrlOpener::OpenURL(MVUtils::GetLegal_Address());
    };
    std::shared_ptr<KXGUIScreen> screen = KXUIBuilder::MakeAndPushStartingProgress(
        s, privacy, [](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        makeLoadingBar, friendTown);
    if (!screen) throw NullReferenceException("Loading screen missing");

    if (changeInitState) session.GameInitialized(false);
    session.AddAsyncResponse(startingProgress, Value::FromObject(screen));

    auto policy = Required(*screen, "privacy_policy");
    policy->SetActive(makeLoadingBar);
    auto policyLabel = Required<KXGUILabel>(*policy, "privacy_policy_label");
    policyLabel->SetText(Language::Get("!!PRIVACY_POLICY"));
    session.AddAsyncResponse(kPolicyButtonKey, Value::FromObject(policy));

    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    auto playerId = Required<KXGUILabel>(*screen, "playerID_label");
    const std::shared_ptr<CirrantInternal>& cirrant = CirrantInternal::instance();
    // The tag is empty until a backend player exists. The text is set even when the label is then
    // hidden.
    playerId->SetText(cirrant && cirrant->Player() ? cirrant->Player()->UserTag() : "");
    const bool showId = makeLoadingBar && !friendTown;
    playerId->SetActive(showId);
    // The position is a share of the screen: at 1000 by 800 pixels it is 150, 40.
    if (showId) playerId->SetScreenPosition(0.15f * width, 0.05f * height);

    if (friendTown) {
        auto splash = Required<KXGUIImage>(*screen, "wendle_splash");
        splash->SetSize({kSplashWidth, kSplashHeight});
        const float scale = GUIView::ResolutionScaleFactor();
        // The width is twice the screen's in GUI units, and the height follows from the picture's
        // 4:3 shape, so the splash is not distorted.
        const float w = 2.0f * width / scale;
        const float h = w * kSplashHeight / kSplashWidth;
        splash->SetSize({w, h});
        const platform::Vector2 at = splash->GetScreenPosition();
        // Moves the splash by 0.24 of the height it has beyond twice the screen's. At 1920 by 1080
        // with scale 1 the size is 3840 by 2880, the excess 2880 - 2160 = 720 and the shift 172.8;
        // on a 4:3 screen it is 0.
        splash->SetScreenPosition(at.x, at.y + (h - 2.0f * height / scale) * 0.24f);
        splash->SetActive(true);

        auto destination = Required<KXGUILabel>(*screen, "destination_label");
        destination->SetActive(false);
        auto meter = Required(*screen, "progress_meter");
        // The destination text accompanies the meter and stays hidden when the meter is inactive.
        if (meter->IsActive()) {
            destination->SetText(entering ? std::string(14, ' ') + Language::Get("!!WENDLE_ENTER")
                                          : std::string(11, ' ') + Language::Get("!!WENDLE_EXIT"));
            destination->SetActive(true);
        }
        if (entering && session.TheGame())
            AnalyticsWrapper::LogUIInteraction(*session.TheGame(), "ui_visit_wendle", "button",
                                               "tap");
        // Undoes the activation above, which looked only at makeLoadingBar: the friend-town form
        // has no policy button.
        policy->SetActive(false);
        policyLabel->SetActive(false);
    } else {
        Required(*screen, "reloading_window")->SetActive(session.gameIsReloading);
    }

    if (session.TheCamera) session.TheCamera->OnUpdate(0.0001f, &session);
    return screen;
}

void Session::GameStarting::ResetShowSplashScreen(SplashScreenState state) {
    // Recorded before the library test, so ShownSplashScreen gives the requested state even when
    // no atlas could be touched.
    splashScreenState = state;
    ZNTextureLibrary* library = MainLibrary();
    if (!library) return;
    auto unloadLogo = [library] {
        // The logo may be held under its plain or its localized name; the second is tried only
        // when the first unload reports false.
        if (!library->UnloadAtlasResources(kLocalizedLogo))
            library->UnloadAtlasResources(Language::LocalizedEnglishAssetName(kLocalizedLogo));
    };
    switch (state) {
        case SplashScreenState::Loading:
            library->UnloadAtlasResources(kSplashBgWendle);
            library->LoadAtlasResources(kSplashBg);
            // The logo goes with the normal splash only, so the other two cases unload it.
            library->LoadAtlasResources(kLocalizedLogo);
            break;
        case SplashScreenState::Wendle:
            library->LoadAtlasResources(kSplashBgWendle);
            library->UnloadAtlasResources(kSplashBg);
            unloadLogo();
            break;
        case SplashScreenState::None:
            // Neither splash is wanted any more, so both backgrounds go, whichever was shown last.
            library->UnloadAtlasResources(kSplashBgWendle);
            library->UnloadAtlasResources(kSplashBg);
            unloadLogo();
            break;
    }
}

void Session::GameStarting::UnloadSaveGameAtlas() {
    // Does nothing without a main view, so it can be called before the GUI exists.
    if (ZNTextureLibrary* library = MainLibrary()) library->UnloadAtlasResources(kSaveGameAtlas);
}

}  // namespace town
