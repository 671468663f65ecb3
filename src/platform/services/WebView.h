// Stand-in for an embedded web view with a script bridge: it records what it is asked, and a
// scripted table says which addresses a loaded page goes on to report through the bridge.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace town::platform {

// Headless: no page is fetched. Loading an address starts a page at that address; the pages
// scripted for the longest matching address prefix follow, one after the other, as the page
// navigates (a redirect); each script serves one load, later loads of the prefix take the next.
// Each page shown runs the installed page scripts; a script of the form kPostAddressScript posts
// "url:" + the page's address through the bridge, at once, on the calling thread. A component of
// the scene object that holds the page; it also works apart from one. While visible it draws its
// page area in the immediate-mode GUI pass: a framed panel showing the address (without its
// fragment, where a page may carry a token). Main thread only.
class WebView : public Component {
  public:
    // What a page script or an evaluated script may be: post the page's address.
    static constexpr const char* kPostAddressScript =
        "window.location && Bridge.call('url:' + window.location.href);";

    struct Callbacks {
        std::function<void(const std::string& message)> message;
        std::function<void(const std::string& message)> error;
        std::function<void(const std::string& message)> httpError;
        std::function<void(const std::string& url)> started;
    };

    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    WebView();
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void Init(bool transparent, const std::string& userAgent, Callbacks callbacks);
    // Run on every page shown from now on.
    void AddPageScript(std::string script);
    void LoadURL(const std::string& url);
    void EvaluateJS(const std::string& script);
    void SetMargins(int left, int top, int right, int bottom);
    void SetVisibility(bool visible);
    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();

    bool Initialized() const { return initialized_; }
    bool Transparent() const { return transparent_; }
    bool Visible() const { return visible_; }
    const std::string& UserAgent() const { return userAgent_; }
    const Margins& margins() const { return margins_; }
    // The address shown; empty before the first load.
    std::string Url() const;
    // The page area on the screen, in pixels, inside the margins.
    int Width() const;
    int Height() const;
    const std::vector<std::string>& PageScripts() const { return pageScripts_; }
    const std::vector<std::string>& Loaded() const { return loaded_; }
    const std::vector<std::string>& Evaluated() const { return evaluated_; }

    // The next page loaded at an address starting with prefix goes on to these addresses, in
    // order (queued behind the earlier scripts of the prefix).
    static void ScriptPages(const std::string& prefix, std::vector<std::string> next);
    // A load of an address starting with prefix fails with this error message instead.
    static void ScriptLoadError(const std::string& prefix, std::string message);
    // The web views alive, oldest first (the window build draws the visible ones).
    static const std::vector<WebView*>& Alive();
    // Forgets the scripts.
    static void Reset();

  private:
    // Shows the page at the history's current entry and runs its scripts.
    void Show();
    void Post(const std::string& message);
    void DrawPage() const;

    bool initialized_ = false;
    bool transparent_ = false;
    bool visible_ = false;
    std::string userAgent_;
    Callbacks callbacks_;
    Margins margins_;
    std::vector<std::string> pageScripts_;
    std::vector<std::string> history_;
    size_t current_ = 0;
    std::vector<std::string> loaded_;
    std::vector<std::string> evaluated_;
    int drawer_ = 0;
};

}  // namespace town::platform
