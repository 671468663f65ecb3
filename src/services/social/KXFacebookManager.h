// The social-network login manager: the network's authorize page in a web view, the token it
// hands back checked with the network, and the stored network user.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace town {

namespace platform {
class WebView;
}

// A component of one scene object, made on first use. The stored network user id
// ("facebookid" in the player preferences) is what the start-up and options screens read; the
// network's token is stored only in protected form. Main thread only.
class KXFacebookManager : public platform::Component {
  public:
    using Callback = std::function<void(bool success)>;

    static constexpr const char* kFacebookIdKey = "facebookid";
    static constexpr const char* kTokenKey = "fbtoken";
    static constexpr const char* kUserKey = "fbuser";
    // The buttons drawn over the page: 80 by 80 pixels, 10 from the top.
    static constexpr float kButtonSize = 80.0f;
    static constexpr float kButtonTop = 10.0f;
    static constexpr int kButtonFontSize = 60;

    // The single manager: made in the current scene on first use (detached without a scene).
    static KXFacebookManager* Instance();

    // True when a network user id is stored.
    bool FacebookLoggedIn() const;
    // Signs the player in: a stored token is verified, else the authorize page is shown. The
    // callback is called exactly once per attempt, with true once the user id is stored.
    void Login(Callback loginCallback);
    // Forgets the stored user id and token.
    void Logout();
    // Stops the polling and the verification and hides the web view, when there is one.
    void CloseWebView();
    // Attaches the network id to the backend user as an extra login id.
    void AddAdditionalCredentials(const std::string& facebookId);

    // What a bridge message says of the login: nothing (another page), the player refused, or
    // the token the success page carries.
    struct Redirect {
        enum class Kind { Ignored, Denied, Token };
        Kind kind = Kind::Ignored;
        std::string token;
    };
    // Only an address on the configured success page (scheme, host and path) counts.
    static Redirect ReadRedirect(const std::string& message, const std::string& successPage);

    // The bridge's messages from the page: the redirect handler.
    void OnPageMessage(const std::string& message);
    // The three buttons over the visible web view ("<", ">", "X"), each frame.
    void OnGUI();
    // The "X" button's action: the attempt ends with false.
    void CloseButton();

    // The token stored under "fbtoken", unprotected; a readable one stored before protection is
    // taken as it is. Empty when none.
    static std::string StoredToken();

    platform::WebView* WebViewObject() const { return webViewObject; }
    bool ReceivedRedirectReponse() const { return receivedRedirectReponse; }
    // The authorize request for the current game time (the app id is no secret).
    std::string AuthorizeRequest() const;

    KXFacebookManager();
    ~KXFacebookManager() override;

    void Awake() override;
    void OnDestroy() override;

  private:
    void SetupWebView();
    void ShowAuthorizePage();
    void StartVerification(std::string token);
    // Calls the attempt's callback once.
    void Finish(bool success);
    // The text with the token and the app's secrets taken out, for log lines.
    std::string Hidden(std::string text, const std::string& token) const;

    static platform::Routine Poll(KXFacebookManager* manager);
    static platform::Routine VerifyToken(KXFacebookManager* manager, std::string token);
    void Verified(const std::string& token, const std::optional<std::string>& error,
                  const std::string& reply);

    static KXFacebookManager* _instance;

    // On a child of the manager's object, which owns it; a manager apart from a scene owns its
    // own in detachedWebView_.
    platform::WebView* webViewObject = nullptr;
    std::shared_ptr<platform::WebView> detachedWebView_;
    // Filled with the configured endpoint and app id when the page is shown.
    std::string facebookGraphUrl;
    bool receivedRedirectReponse = false;
    Callback LoginCallback;
    int drawer_ = 0;
};

}  // namespace town
