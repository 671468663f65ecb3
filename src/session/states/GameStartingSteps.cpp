// The loading pipeline's first steps: the content patch, the content and its blueprints, the
// app-update check and the store's steps.
#include <memory>
#include <optional>
#include <string>

#include "backend/core/Cirrant.h"
#include "content/EntityManager.h"
#include "content/StaticContentLoader.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Engine.h"
#include "services/store/PlayHavenController.h"
#include "services/store/RmtStore.h"
#include "services/sync/KXSettings.h"
#include "services/sync/Version.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

// An absent version logs nothing, so callers can pass the settings' optionals unchecked.
void LogVersion(const char* lead, const std::optional<Version>& version) {
    if (!version) return;
    MVUtils::DebugLog(Value(std::string(lead) + " Major:" + std::to_string(version->Major()) +
                            " Minor:" + std::to_string(version->Minor()) +
                            " Bundle:" + std::to_string(version->Build())));
}

// The store page's update offers: a forced one when the store's major or minor version is
// ahead, a suggested one, once per store version, when only the build number is.
bool ForcedUpdate(const Version& local, const Version& store) {
    // The minor number counts only when the majors are equal: local 2.9 against store 3.0 is
    // forced, while local 3.1 against store 3.0 is not, since neither test holds.
    return local.Major() < store.Major() ||
           (local.Major() == store.Major() && local.Minor() < store.Minor());
}
bool SuggestedUpdate(const Version& local, const Version& store,
                     const std::optional<Version>& prompted) {
    return local.Major() == store.Major() && local.Minor() == store.Minor() &&
           local.Build() < store.Build() && (!prompted || *prompted != store);
}

// Without a current engine a frame counts as zero seconds, so the purchase wait does not grow.
float FrameTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
}

}  // namespace

// Polled until patching ends; a call made while it is in progress changes nothing.
void Session::GameStarting::PatchContent(Session& session) {
    if (!session.IsPatchingInProgress()) AdvanceState(session);
}

// Runs over many calls. Until contentLoadBegun_ is set, a call goes through the setup and the
// update check; afterwards it only loads the next piece. The flag is set after contentLoader is
// made, so the early branch can use the loader without a null check.
void Session::GameStarting::AssembleGameState(Session& session) {
    if (contentLoadBegun_) {
        if (LoadContentPiece(session)) return;
        session.DropGame();
        AdvanceState(session);
        return;
    }
    KXSettings::Init();
    KXUIBuilder::ClearScreenCache();
    if (Language::CurrentLanguage() == LanguageCode::N)
        Language::Init(MVUtils::GetPersistentAssetsPath());

    // The flag keeps a dialog that is still open from being pushed again on the next call.
    if (!didOpenUpdateDialog) {
        const std::optional<Version>& local = KXSettings::LOCAL_BUNDLE_VERSION();
        const std::optional<Version>& store = KXSettings::CURRENT_APPSTORE_BUNDLE_VERSION();
        LogVersion("Local build version", local);
        LogVersion("Store build version", store);
        if (local && store && ForcedUpdate(*local, *store)) {
            didOpenUpdateDialog = true;
            MVUtils::DebugLog(Value("Will force app update"));
            // Its button leaves the dialog and the flag: loading never continues.
            CreateErrorDialog(
                session, Language::Get("!!NEW_APP_AVAILABLE_TITLE"),
                Language::Get("!!NEW_APP_FORCE_UPGRADE_MESSAGE"), Language::Get("!!PREFAB_OK"),
                [] { MVUtils::GotoAppstore(); }, 1.0f, 0.5f);
        } else if (local && store &&
                   SuggestedUpdate(*local, *store, KXSettings::LastPromptedAppstoreVersion())) {
            didOpenUpdateDialog = true;
            MVUtils::DebugLog(Value("Will suggest app update"));
            // The prompt is recorded before the flag is cleared, because the next call repeats the
            // version check and relies on the record to not offer the same version again. The
            // lambda captures nothing, so the flag it clears is shared static state, not a member
            // of this object.
            const auto answered = [](bool toStore) {
                KXSettings::SaveLastPromptedAppstoreVersion();
                KXUIBuilder::ReleaseTopScreen();
                if (toStore) MVUtils::GotoAppstore();
                didOpenUpdateDialog = false;
            };
            auto dialog = KXUIBuilder::MakeAndPushConfirmationDialog(
                &session, nullptr, Language::Get("!!NEW_APP_AVAILABLE_TITLE"),
                Language::Get("!!NEW_APP_SUGGEST_UPGRADE_MESSAGE"), Language::Get("!!PREFAB_OK"),
                Language::Get("!!PREFAB_CANCEL"), {}, [answered] { answered(true); },
                [answered] { answered(false); }, false);
            if (dialog) KXUIBuilder::CenterInMainView(*dialog);
        }
        if (auto policy = session.CheckAsyncRequest(kPolicyButtonKey).AsObject<KXGUIElement>()) {
            if (auto label = std::dynamic_pointer_cast<KXGUILabel>(
                    policy->FindChild("privacy_policy_label"))) {
                label->SetText(Language::Get("!!PRIVACY_POLICY"));
                // The link image is sized from the text's byte count plus one: a 14-byte label
                // gives 15 * 4.5 = 67.5 wide.
                if (auto link =
                        std::dynamic_pointer_cast<KXGUIImage>(policy->FindChild("hyperlink_image")))
                    link->SetSize({static_cast<float>(label->Text().size() + 1) * 4.5f, 2.0f});
            }
            if (!Session::InFriendsGame() && !session.WasInFriendsGame) policy->SetActive(true);
        }
    }
    // Tested again because the block above may just have opened a dialog. Returning without
    // advancing holds the pipeline in this step until the flag is cleared.
    if (didOpenUpdateDialog) return;

    contentLoader = std::make_unique<StaticContentLoader>();
    StaticContentLoader::RegisterWorldAtlas();
    contentLoader->BeginContent(session);
    contentLoadBegun_ = true;
    // The content a piece a frame: this frame's is the first.
    if (LoadContentPiece(session)) return;
    // Reached when the first piece was also the last; the same ending as in the branch at the top.
    session.DropGame();
    AdvanceState(session);
}

// Returns true while the caller must come back for more, and false once loading may move on. Needs
// contentLoader to be set.
bool Session::GameStarting::LoadContentPiece(Session& session) {
    (void)session;
    return contentLoader->LoadNextContent();
}

// The network load is requested once, on the call that finds no blueprint left, and before the
// state advances.
void Session::GameStarting::LoadEntityBlueprints(Session& session) {
    if (contentLoader->LoadNextBlueprint()) return;
    CallLoadFromNetwork(session, false);
    AdvanceState(session);
}

void Session::GameStarting::LoadAssets(Session& session) {
    // The blueprints' display assets a slice a frame; the step then moves on by itself.
    if (contentLoader->TheEntityManager()->LoadNextBlueprintResources()) return;
    // Names the next state directly instead of going through AdvanceState.
    currentState = STATE_FETCH_PRODUCT_INFO;
    (void)session;
}

// Gives the game its store, which the following store steps dereference without a check, so it has
// to run before them. The enabled flag is cleared after Init, so whatever Init left there does not
// count.
void Session::GameStarting::FetchProductInfo(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    game->store = RmtStore::LoadFromFilesystem(false);
    game->store->Init(session);
    game->store->rmtEnabled = false;
    if (session.playHavenController) session.playHavenController->Initialize(&session);
    AdvanceState(session);
}

// Moves on at once when the store is disabled; otherwise it stays in this step until the product
// info has arrived.
void Session::GameStarting::AwaitProductInfo(Session& session) {
    const std::shared_ptr<RmtStore>& store = session.TheGame()->store;
    if (!store->rmtEnabled) {
        MVUtils::DebugLog(Value("Skipping process product info, since premium is not supported"));
        AdvanceState(session);
    } else if (store->receivedProductInfo) {
        AdvanceState(session);
    }
}

void Session::GameStarting::FetchPurchaseInfo(Session& session) {
    MVUtils::DebugLog(Value("FetchPurchaseInfo"));
    session.TheGame()->store->GetPurchases(session);
    AdvanceState(session);
}

void Session::GameStarting::AwaitPurchaseInfo(Session& session) {
    // Tested before the timeout, so an answer that arrives in the last frame still counts.
    if (session.TheGame()->store->receivedPurchaseInfo) {
        AdvanceState(session);
        return;
    }
    // The budget is the process's: a second visit waits only for what the first left.
    elapsedPurchaseInfoTime += FrameTime();
    // Being offline ends the wait on the first call, whatever time is left, and logs the same
    // warning as a real timeout.
    if (elapsedPurchaseInfoTime > kPurchaseInfoTimeout || !Cirrant::IsOnline()) {
        MVUtils::WarningLog(Value("Timed out on store request."));
        AdvanceState(session);
    }
}

// Reached whether the purchase info arrived or the wait was given up, so the store may start
// without it.
void Session::GameStarting::StartStore(Session& session) {
    session.TheGame()->store->Start();
    AdvanceState(session);
}

}  // namespace town
