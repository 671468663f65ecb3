/*
 * Waits for the answer to a real-money purchase and turns it into a mode change or an error
 * dialog. OnEnter resets the state, subscribes to the store and starts the purchase. The store's
 * events only set flags, texts and the wait timer; OnUpdate reads them on the next frame and does
 * the logging, the dialogs and the return to "Playing". OnLeave removes the subscriptions, so
 * later store events no longer reach this mode.
 */
#include "session/modes/InAppPurchasing.h"

#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Engine.h"
#include "presentation/KXCamera.h"
#include "services/analytics/KXAnalytics.h"
#include "services/sync/MVServer.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/ModeStep.h"

namespace town {

namespace {

int32_t PlayerLevel(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
}

// A missing dictionary, a missing key and a value that is not a string all give an empty text, so
// callers can compare the result without checks of their own.
std::string TextUnder(const DictPtr& results, const char* key) {
    if (!results || !results->ContainsKey(key)) return std::string();
    const Value value = results->Get(key);
    return value.IsString() ? value.AsString() : std::string();
}

// The error dialog of this mode; its button goes back to play.
void ShowError(Session& session, const std::string& title, const std::string& message) {
    Session* const s = &session;
    Session::ErrorMessageHandler(
        session, title, message, Language::Get("!!PREFAB_OK"),
        [s] { s->ChangeState("Playing", true); }, 1.0f);
}

}  // namespace

// The handlers are built once and kept as members so that Unsubscribe can remove the very objects
// that Subscribe added. They capture this, so they must be off the store before this object is
// destroyed.
Session::InAppPurchasing::InAppPurchasing()
    : State("Session+InAppPurchasing"),
      updateHandler_([this](RmtStore& sender, const RmtStore::StoreEventArgs& args) {
          OnPurchaseUpdate(sender, args);
      }),
      responseHandler_([this](RmtStore& sender, const RmtStore::StoreEventArgs& args) {
          OnPurchaseResponse(sender, args);
      }),
      errorHandler_([this](RmtStore& sender, const RmtStore::StoreEventArgs& args) {
          OnPurchaseError(sender, args);
      }) {}

void Session::InAppPurchasing::OnEnter(Session& session) {
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
    // A reference into the properties: the name has to stay there for the analytics calls in
    // OnUpdate and is cleared only in OnLeave.
    const std::string& product = session.properties->iapBundleName;
    if (session.Analytics)
        session.Analytics->LogRequestInAppPurchase(product, PlayerLevel(session));
    elapsedTime = 0.0f;
    receivedProduct = false;
    receivedError = false;
    canceledTransaction = false;
    // Texts of an earlier visit must never show for a later error.
    errorTitle.clear();
    // The clearing matters beyond display: OnPurchaseError takes an empty errorTitle to mean that
    // no known kind of error matched.
    errorMessage.clear();
    noticeShown_ = false;
    const std::shared_ptr<Game>& game = session.TheGame();
    // Without a store nothing is subscribed or started; OnUpdate still shows the waiting notice
    // and counts towards the time-out.
    if (!game || !game->store) {
        MVUtils::DebugLog(Value("Skipping premium purchase, since premium is not supported"));
        return;
    }
    // Subscribed before the purchase starts, so an event raised during the start itself is not
    // missed.
    Subscribe(*game->store);
    game->store->StartRmtPurchase(session);
}

void Session::InAppPurchasing::OnLeave(Session& session) {
    session.properties->iapBundleName.clear();
    Unsubscribe();
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(true, false, platform::Vector3());
}

void Session::InAppPurchasing::OnUpdate(Session& session) {
    ModeStep::StepWorld(session, true);
    const std::string& product = session.properties->iapBundleName;
    const int32_t level = PlayerLevel(session);
    // The order settles ties: when several flags are set by the same frame, an error wins over a
    // cancel, and a cancel over a received product.
    if (receivedError) {
        MVUtils::DebugLog(Value("Error out on store request"));
        if (session.Analytics) session.Analytics->LogFailInAppPurchase(product, level);
        ShowError(session, errorTitle, errorMessage);
    } else if (canceledTransaction) {
        if (session.Analytics) session.Analytics->LogCancelInAppPurchase(product, level);
        session.ChangeState("Playing", true);
    } else if (receivedProduct) {
        if (session.Analytics) session.Analytics->LogCompleteInAppPurchase(product, level);
        session.ChangeState("Playing", true);
    } else if (elapsedTime <= RmtStore::STORE_TIMEOUT) {
        // Pushed once per visit, on the first waiting frame. Its OK button returns to "Playing"
        // without waiting for the store's answer.
        if (!noticeShown_) {
            noticeShown_ = true;
            Session* const s = &session;
            KXUIBuilder::MakeAndPushConfirmationDialog(
                s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
                "!!NOTIFY_STORE_WAITING_TITLE", "!!NOTIFY_STORE_WAITING_MESSAGE",
                Language::Get("!!PREFAB_OK"), std::nullopt, {},
                [s] { s->ChangeState("Playing", true); }, nullptr, false);
        }
        // The limit is tested before this frame's time is added, so the time-out shows on the
        // frame after the sum passes STORE_TIMEOUT.
        const platform::Engine* engine = platform::Engine::Current();
        elapsedTime += engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
        // Kept, so a waiting frame makes no text.
        static const std::string kAwaiting = "Awaiting purchase completion";
        MVUtils::DebugLogTimed(kAwaiting);
    } else {
        MVUtils::DebugLog(Value("Timed out on store request"));
        ShowError(session, Language::Get("!!NOTIFY_STORE_TIMEOUT_TITLE"),
                  Language::Get("!!NOTIFY_STORE_TIMEOUT_MESSAGE"));
    }
}

// The waiting dialog is given an event handler, but this mode acts only through the dialog's
// button callback.
void Session::InAppPurchasing::HandleKXGUIEvent(KXGUIEvent& event, Session& session) {
    (void)event;
    (void)session;
}

void Session::InAppPurchasing::OnPurchaseUpdate(RmtStore&, const RmtStore::StoreEventArgs&) {
    // Progress restarts the whole allowance: after 20 seconds of waiting, an update sets the count
    // to 0 and not merely back a little.
    elapsedTime = 0.0f;
}

void Session::InAppPurchasing::OnPurchaseResponse(RmtStore&, const RmtStore::StoreEventArgs& args) {
    // A response that carries a network error is ignored here, so the wait goes on until an error
    // event or the time-out ends it.
    if (!MVServer::IsNetworkError(args.results)) receivedProduct = true;
}

void Session::InAppPurchasing::OnPurchaseError(RmtStore&, const RmtStore::StoreEventArgs& args) {
    const DictPtr& results = args.results;
    // Results with both "state" and "reason" are handled first, and a match here skips the network
    // and unconfirmed tests below.
    if (results && results->ContainsKey("state") && results->ContainsKey("reason")) {
        // Returns before receivedError is set, so a cancel leads quietly back to play and shows no
        // error dialog.
        if (TextUnder(results, "reason") == "userCancelled") {
            MVUtils::DebugLog(Value("User canceled purchase"));
            canceledTransaction = true;
            return;
        }
        // For state "failed" with description "Card declined", the dialog shows the failed title
        // over "Card declined". Another state leaves the title empty and falls through to the
        // general case below.
        if (TextUnder(results, "state") == "failed") {
            errorTitle = Language::Get("!!ERROR_STORE_FAILED_TITLE");
            errorMessage = TextUnder(results, "description");
        }
    } else if (MVServer::IsNetworkError(results)) {
        errorTitle = Language::Get("!!ERROR_STORE_NETWORK_TITLE");
        errorMessage = Language::Get("!!ERROR_STORE_NETWORK_MESSAGE");
    } else if (results && results->ContainsKey("purchase")) {
        errorTitle = Language::Get("!!ERROR_STORE_UNCONFIRMED_TITLE");
        errorMessage = Language::Get("!!ERROR_STORE_UNCONFIRMED_MESSAGE");
    }
    // An error of no known kind still says the purchase failed, with what the platform gave.
    if (errorTitle.empty()) {
        errorTitle = Language::Get("!!ERROR_STORE_FAILED_TITLE");
        errorMessage = TextUnder(results, "description");
    }
    receivedError = true;
}

void Session::InAppPurchasing::OnPurchaseDefered(RmtStore&, const RmtStore::StoreEventArgs&) {}

void Session::InAppPurchasing::Subscribe(RmtStore& store) {
    // Removing first keeps the handlers from being added twice, which would deliver each event
    // twice.
    Unsubscribe();
    store.PurchaseUpdateReceived.add(updateHandler_);
    store.PurchaseResponseReceived.add(responseHandler_);
    store.PurchaseError.add(errorHandler_);
    subscribed_ = store.weak_from_this();
}

void Session::InAppPurchasing::Unsubscribe() {
    // The weak pointer does not keep the store alive. If the store is already gone, so are its
    // handler lists, and there is nothing to remove. A second call finds the pointer empty and
    // does nothing.
    const std::shared_ptr<RmtStore> store = subscribed_.lock();
    subscribed_.reset();
    if (!store) return;
    store->PurchaseUpdateReceived.remove(updateHandler_);
    store->PurchaseResponseReceived.remove(responseHandler_);
    store->PurchaseError.remove(errorHandler_);
}

}  // namespace town
