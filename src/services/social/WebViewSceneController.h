// The legal-page scene's controller: shows a page of the list in a web view, from a local copy
// that it refreshes from the publisher's server.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "services/social/KestoTemplateWebViewFactory.h"
#include "services/social/LegalPageFiles.h"

namespace town {

namespace platform {
class WebView;
}

// A component of the page scene's object. At most one web view is on screen. Main thread only.
class WebViewSceneController : public platform::Component {
  public:
    static constexpr const char* kErrorPage = "file:///android_asset/error.htm";

    // Shows page fileIndex of the list; an index out of range keeps the page chosen before. A
    // page name that would leave the data folder is refused and logged.
    void OpenWebView(int fileIndex);
    // Hides and destroys the web view on screen; nothing when there is none.
    void CloseWebView();

    void Awake() override;

    // Not owned: the scene's asset.
    const LegalPageFiles* legalPageFiles = nullptr;
    std::unique_ptr<KestoTemplate::WebViewFactory> webViewFactory;
    // Owned by its scene object.
    platform::WebView* webViewObject = nullptr;
    std::string pageName;
    std::string remoteURL;
    std::string localPath;

  private:
    void ShowWebView();
    static platform::Routine CopyDefaultPage(std::string pageName, std::string localPath);
    static platform::Routine RefreshPage(WebViewSceneController* controller, std::string url,
                                         std::string localPath);
};

}  // namespace town
