#include "services/social/KXFacebookManager.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/http/HttpClient.h"
#include "platform/http/UrlCoding.h"
#include "platform/services/Preferences.h"
#include "platform/services/SecureKeyStore.h"
#include "platform/services/WebView.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXSettings.h"

namespace town {

KXFacebookManager* KXFacebookManager::_instance = nullptr;

namespace {

constexpr const char* kAccessToken = "access_token=";
constexpr const char* kRoutinePoll = "PollRedirect";
constexpr const char* kRoutineVerify = "VerifyToken";
constexpr const char* kUrlPrefix = "url:";

// The scheme, host and path of an address: what decides which page it is.
struct Page {
    std::string scheme;
    std::string host;
    std::string path;
};

std::optional<Page> PageOf(const std::string& address) {
    const std::optional<platform::UrlCoding::Parts> parts = platform::UrlCoding::Parse(address);
    if (!parts) return std::nullopt;
    const size_t authority = address.find("://");
    if (authority == std::string::npos) return std::nullopt;
    const size_t pathStart = address.find_first_of("/?#", authority + 3);
    std::string path;
    if (pathStart != std::string::npos && address[pathStart] == '/')
        path = address.substr(pathStart, address.find_first_of("?#", pathStart) - pathStart);
    return Page{parts->scheme, parts->host, path.empty() ? "/" : path};
}

bool SamePage(const std::string& address, const std::string& configured) {
    const std::optional<Page> page = PageOf(address);
    const std::optional<Page> wanted = PageOf(configured);
    return page && wanted && page->scheme == wanted->scheme && page->host == wanted->host &&
           page->path == wanted->path;
}

std::string TextOf(const Value* value) {
    if (!value || value->IsNull()) return "";
    if (value->IsString()) return value->AsString();
    if (value->IsDictionary() || value->IsList()) return "";
    return Json::Write(*value);
}

void StoreToken(const std::string& token) {
    // Never readable on disk: a token that cannot be protected is not kept at all.
    const std::optional<std::string> protectedToken = platform::SecureKeyStore::Protect(token);
    platform::Preferences::SetString(KXFacebookManager::kTokenKey, protectedToken.value_or(""));
    platform::Preferences::Save();
}

}  // namespace

KXFacebookManager::KXFacebookManager() = default;

KXFacebookManager::~KXFacebookManager() {
    if (_instance == this) _instance = nullptr;
}

KXFacebookManager* KXFacebookManager::Instance() {
    if (_instance) return _instance;
    if (platform::SceneGraph::Current()) {
        if (platform::SceneObject::Create("KXFacebookManager")->AddComponent<KXFacebookManager>())
            return _instance;
    }
    // No scene (a tool or a test without an engine): a manager of its own that runs no routine.
    static std::shared_ptr<KXFacebookManager> detached;
    detached = std::make_shared<KXFacebookManager>();
    detached->Awake();
    return _instance;
}

void KXFacebookManager::Awake() {
    _instance = this;
    if (drawer_ == 0) drawer_ = platform::ImmediateGUI::Add([this] { OnGUI(); });
}

void KXFacebookManager::OnDestroy() {
    webViewObject = nullptr;
    if (drawer_ != 0) platform::ImmediateGUI::Remove(drawer_);
    drawer_ = 0;
    if (_instance == this) _instance = nullptr;
}

bool KXFacebookManager::FacebookLoggedIn() const {
    return !platform::Preferences::GetString(kFacebookIdKey).empty();
}

void KXFacebookManager::Login(Callback loginCallback) {
    LoginCallback = std::move(loginCallback);
    if (!webViewObject) SetupWebView();
    const std::string token = StoredToken();
    if (!token.empty())
        StartVerification(token);
    else
        ShowAuthorizePage();
}

void KXFacebookManager::Logout() {
    platform::Preferences::SetString(kFacebookIdKey, "");
    platform::Preferences::SetString(kTokenKey, "");
    platform::Preferences::Save();
}

void KXFacebookManager::CloseWebView() {
    if (!webViewObject) return;
    StopRoutine(kRoutinePoll);
    StopRoutine(kRoutineVerify);
    webViewObject->SetVisibility(false);
}

void KXFacebookManager::AddAdditionalCredentials(const std::string& facebookId) {
    auto identifier = std::make_shared<CirrantDictionary>();
    identifier->setValue(std::make_shared<CirrantValue>(facebookId), "deviceId");
    auto identifiers = std::make_shared<KXJTCirrant::ObjectArray>(1);
    identifiers->addObject(identifier);
    KXJTCirrant::AddCredentialsToUsers(identifiers, nullptr);
}

std::string KXFacebookManager::StoredToken() {
    const std::string stored = platform::Preferences::GetString(kTokenKey);
    if (stored.empty()) return "";
    return platform::SecureKeyStore::Unprotect(stored).value_or(stored);
}

std::string KXFacebookManager::AuthorizeRequest() const {
    const KXSettings::SocialNetworkSettings& settings = KXSettings::SocialNetwork();
    const platform::Engine* engine = platform::Engine::Current();
    const auto seconds = static_cast<int64_t>(std::floor(engine ? engine->time() : 0.0));
    return settings.authorizeUrl + "?client_id=" + settings.appId +
           "&response_type=token&redirect_uri=" + settings.loginSuccessUrl + "&display=popup" +
           "&?" + std::to_string(seconds);
}

void KXFacebookManager::SetupWebView() {
    platform::SceneObject* owner = sceneObject();
    if (owner && !owner->IsDestroyed()) {
        platform::SceneObjectPtr holder = platform::SceneObject::Create("FacebookWebView");
        holder->SetParent(owner, false);
        webViewObject = holder->AddComponent<platform::WebView>().get();
    }
    if (!webViewObject) {
        detachedWebView_ = std::make_shared<platform::WebView>();
        webViewObject = detachedWebView_.get();
    }
    platform::WebView::Callbacks callbacks;
    callbacks.message = [this](const std::string& message) { OnPageMessage(message); };
    callbacks.error = [](const std::string& message) {
        MVUtils::ErrorLog("KXFacebookManager = error occured - " + message);
    };
    callbacks.httpError = [](const std::string& message) {
        MVUtils::ErrorLog("KXFacebookManager = http error occured - " + message);
    };
    callbacks.started = [](const std::string& url) {
        // Without its query and fragment: the success page carries the token there.
        const size_t cut = url.find_first_of("?#");
        MVUtils::DebugLog("KXFacebookManager = webview started - " + url.substr(0, cut));
    };
    webViewObject->Init(false, "", std::move(callbacks));
    webViewObject->AddPageScript(platform::WebView::kPostAddressScript);
    webViewObject->SetMargins(100, 100, 100, 100);
}

void KXFacebookManager::ShowAuthorizePage() {
    facebookGraphUrl = AuthorizeRequest();
    webViewObject->SetVisibility(true);
    if (!receivedRedirectReponse && isActiveAndEnabled()) StartRoutine(kRoutinePoll, Poll(this));
    webViewObject->LoadURL(facebookGraphUrl);
}

platform::Routine KXFacebookManager::Poll(KXFacebookManager* manager) {
    while (!manager->receivedRedirectReponse && manager->webViewObject) {
        manager->webViewObject->EvaluateJS(platform::WebView::kPostAddressScript);
        co_await platform::WaitForSeconds{1.0};
    }
}

KXFacebookManager::Redirect KXFacebookManager::ReadRedirect(const std::string& message,
                                                            const std::string& successPage) {
    if (message.find("login.php") != std::string::npos ||
        message.find("login_success.html") == std::string::npos)
        return {};
    // Only the configured success page counts, not any page that names it.
    const std::string address =
        message.starts_with(kUrlPrefix) ? message.substr(std::string(kUrlPrefix).size()) : message;
    if (!SamePage(address, successPage)) return {};
    if (address.find("error=access_denied") != std::string::npos)
        return {Redirect::Kind::Denied, ""};
    const size_t at = address.find(kAccessToken);
    if (at == std::string::npos) return {};
    const size_t start = at + std::string(kAccessToken).size();
    const size_t end = address.find('&', start);
    return {Redirect::Kind::Token,
            address.substr(start, end == std::string::npos ? std::string::npos : end - start)};
}

void KXFacebookManager::OnPageMessage(const std::string& message) {
    Redirect redirect = ReadRedirect(message, KXSettings::SocialNetwork().loginSuccessUrl);
    if (redirect.kind == Redirect::Kind::Ignored) return;
    receivedRedirectReponse = true;
    if (redirect.kind == Redirect::Kind::Denied) {
        MVUtils::WarningLog("KXFacebookManager = access denied");
        CloseWebView();
        Finish(false);
        return;
    }
    MVUtils::WarningLog("KXFacebookManager = access token retrieved");
    StoreToken(redirect.token);
    CloseWebView();
    StartVerification(std::move(redirect.token));
}

void KXFacebookManager::StartVerification(std::string token) {
    if (!isActiveAndEnabled()) {
        MVUtils::WarningLog("KXFacebookManager.VerifyToken - Error: no scene to run in");
        Finish(false);
        return;
    }
    StartRoutine(kRoutineVerify, VerifyToken(this, std::move(token)));
}

platform::Routine KXFacebookManager::VerifyToken(KXFacebookManager* manager, std::string token) {
    const KXSettings::SocialNetworkSettings& settings = KXSettings::SocialNetwork();
    const std::string url =
        settings.debugTokenUrl + "?input_token=" + platform::UrlCoding::PercentEncode(token) +
        "&access_token=" + platform::UrlCoding::PercentEncode(settings.appAccessToken);
    std::unique_ptr<platform::HttpTransfer> transfer =
        platform::HttpClient::Instance()->Start(platform::HttpRequest::Get(url));
    platform::HttpTransfer* running = transfer.get();
    co_await platform::WaitUntil{[running] { return running->IsDone(); }};
    const std::vector<uint8_t> body = transfer->Body();
    const std::optional<std::string> error = transfer->Error();
    // Released before the verdict: the verdict may start the next attempt.
    transfer.reset();
    manager->Verified(token, error, std::string(body.begin(), body.end()));
}

void KXFacebookManager::Verified(const std::string& token, const std::optional<std::string>& error,
                                 const std::string& reply) {
    CloseWebView();
    const std::string prefix = "KXFacebookManager.VerifyToken - ";
    if (error) {
        MVUtils::WarningLog(prefix + "Error: " + Hidden(*error, token));
        Finish(false);
        return;
    }
    if (reply.find("OAuthException") != std::string::npos) {
        MVUtils::WarningLog(prefix + "Error: " + Hidden(reply, token));
        platform::Preferences::SetString(kUserKey, "");
        platform::Preferences::SetString(kTokenKey, "");
        // A rejected token leaves no user behind that would read as logged in.
        platform::Preferences::SetString(kFacebookIdKey, "");
        platform::Preferences::Save();
        ShowAuthorizePage();
        return;
    }
    Value parsed;
    const Value* data = nullptr;
    if (Json::TryParse(std::string_view(reply), parsed) && parsed.IsDictionary())
        data = parsed.AsDictionary()->Find("data");
    const Value* valid =
        data && data->IsDictionary() ? data->AsDictionary()->Find("is_valid") : nullptr;
    if (!valid || !valid->IsBool()) {
        MVUtils::WarningLog(prefix + "Invalid webRequest response - " + Hidden(reply, token));
        Finish(false);
        return;
    }
    const DictPtr& fields = data->AsDictionary();
    if (!valid->AsBool()) {
        const Value* failure = fields->Find("error");
        const Value* message =
            failure && failure->IsDictionary() ? failure->AsDictionary()->Find("message") : nullptr;
        MVUtils::WarningLog(prefix + "received token validation error of - " +
                            Hidden(TextOf(message), token));
        platform::Preferences::SetString(kFacebookIdKey, "");
        platform::Preferences::SetString(kTokenKey, "");
        platform::Preferences::Save();
        ShowAuthorizePage();
        return;
    }
    // A token the network issued to another app proves nothing about this player.
    const std::string appId = TextOf(fields->Find("app_id"));
    if (appId.empty() || appId != KXSettings::SocialNetwork().appId) {
        MVUtils::WarningLog(prefix + "Error: the token belongs to another app");
        platform::Preferences::SetString(kTokenKey, "");
        platform::Preferences::Save();
        Finish(false);
        return;
    }
    const std::string userId = TextOf(fields->Find("user_id"));
    platform::Preferences::SetString(kFacebookIdKey, userId);
    platform::Preferences::Save();
    AddAdditionalCredentials("FB-" + userId);
    Finish(true);
}

std::string KXFacebookManager::Hidden(std::string text, const std::string& token) const {
    const KXSettings::SocialNetworkSettings& settings = KXSettings::SocialNetwork();
    const size_t bar = settings.appAccessToken.find('|');
    const std::string secret =
        bar == std::string::npos ? std::string() : settings.appAccessToken.substr(bar + 1);
    for (const std::string& hidden : {settings.appAccessToken, token, secret}) {
        if (hidden.empty()) continue;
        for (size_t at = text.find(hidden); at != std::string::npos; at = text.find(hidden, at))
            text.replace(at, hidden.size(), "***");
    }
    return text;
}

void KXFacebookManager::Finish(bool success) {
    // Taken first: the callback may start the next attempt.
    Callback callback = std::move(LoginCallback);
    LoginCallback = nullptr;
    if (callback) callback(success);
}

void KXFacebookManager::CloseButton() {
    CloseWebView();
    Finish(false);
}

void KXFacebookManager::OnGUI() {
    if (!webViewObject || !webViewObject->Visible()) return;
    const auto at = [](float x) { return platform::Rect(x, kButtonTop, kButtonSize, kButtonSize); };
    // All three are drawn every frame; a press acts after they are.
    const bool back = platform::ImmediateGUI::Button(at(100.0f), "<", kButtonFontSize,
                                                     webViewObject->CanGoBack());
    const bool forward = platform::ImmediateGUI::Button(at(200.0f), ">", kButtonFontSize,
                                                        webViewObject->CanGoForward());
    const bool close = platform::ImmediateGUI::Button(
        at(static_cast<float>(webViewObject->Width()) + 100.0f - kButtonSize), "X", kButtonFontSize,
        true);
    if (back)
        webViewObject->GoBack();
    else if (forward)
        webViewObject->GoForward();
    else if (close)
        CloseButton();
}

}  // namespace town
