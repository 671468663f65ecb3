/*
 * Shows a legal page from a copy in the data folder, after trying to bring that copy up to date.
 * OpenWebView picks the page and checks its name, fills a missing copy from the bundled assets and
 * starts a download; ShowWebView runs when the download has ended, whether or not it succeeded.
 * Awake has to come first, since no view is made without the factory.
 */
#include "services/social/WebViewSceneController.h"

#include <optional>
#include <utility>
#include <vector>

#include "foundation/MVUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/http/HttpClient.h"
#include "platform/services/FileSystem.h"
#include "platform/services/WebView.h"

namespace town {

namespace {

constexpr const char* kCopyRoutine = "CopyDefaultPage";
constexpr const char* kRefreshRoutine = "RefreshPage";

void WriteCopy(const std::string& path, std::span<const uint8_t> bytes) {
    // Atomic: a page shown while a refresh is written is the old copy or the new, never half.
    if (!platform::FileSystem::WriteFileAtomic(path, bytes))
        MVUtils::ErrorLog("Could not write " + path);
}

}  // namespace

void WebViewSceneController::Awake() {
    webViewFactory = std::make_unique<KestoTemplate::WebViewFactory>();
    webViewFactory->SetParentTransform(transform());
}

void WebViewSceneController::OpenWebView(int fileIndex) {
    if (legalPageFiles && fileIndex >= 0 &&
        fileIndex < static_cast<int>(legalPageFiles->webViewFiles.size())) {
        const LegalPageFiles::WebViewFile& file = legalPageFiles->webViewFiles[fileIndex];
        pageName = file.fileName;
        remoteURL = file.fileURL;
    }
    // The name comes from an asset: it may only name a file inside the data folder.
    const std::optional<std::string> inside =
        platform::FileSystem::JoinInside(MVUtils::ApplicationPersistentDataPath, pageName);
    // The name is also empty when the first call comes with an index out of range, as no page was
    // chosen before. Nothing is started then, and localPath keeps its value.
    if (pageName.empty() || !inside) {
        MVUtils::ErrorLog("WebViewSceneController - refused page name: " + pageName);
        return;
    }
    localPath = *inside;
    if (!platform::FileSystem::FileExists(localPath)) {
        // The check below can find the new file because CopyDefaultPage has no co_await: once
        // started, it runs through in one go.
        StartRoutine(kCopyRoutine, CopyDefaultPage(pageName, localPath));
        if (platform::FileSystem::FileExists(localPath))
            MVUtils::DebugLog("File written to " + localPath);
        else
            MVUtils::DebugLog("File could not be written to " + localPath + "!");
    }
    StartRoutine(kRefreshRoutine, RefreshPage(this, remoteURL + "/" + pageName, localPath));
}

platform::Routine WebViewSceneController::CopyDefaultPage(std::string pageName,
                                                          std::string localPath) {
    const std::optional<std::string> path =
        platform::FileSystem::JoinInside(MVUtils::GetStreamingAssetsPath(), pageName);
    const std::optional<std::vector<uint8_t>> bytes =
        path ? platform::FileSystem::ReadAllBytes(*path) : std::nullopt;
    if (!bytes) {
        MVUtils::DebugLog("File " + path.value_or(pageName) + " could not be retreieved!");
        co_return;
    }
    MVUtils::DebugLog("File " + *path + " retrieved.");
    WriteCopy(localPath, *bytes);
}

// The texts are taken by value, so they live in the coroutine's frame: a later OpenWebView
// reassigns the members but cannot change the address or target file of a download already
// running.
platform::Routine WebViewSceneController::RefreshPage(WebViewSceneController* controller,
                                                      std::string url, std::string localPath) {
    std::unique_ptr<platform::HttpTransfer> transfer =
        platform::HttpClient::Instance()->Start(platform::HttpRequest::Get(url));
    platform::HttpTransfer* running = transfer.get();
    co_await platform::WaitUntil{[running] { return running->IsDone(); }};
    // Only a whole, successful download replaces the copy.
    const std::vector<uint8_t> body = transfer->Body();
    // On an error or an empty body the old copy stays, and ShowWebView loads that one, or the
    // error page when there is none.
    if (!transfer->Error() && !body.empty()) WriteCopy(localPath, body);
    transfer.reset();
    controller->ShowWebView();
}

void WebViewSceneController::ShowWebView() {
    MVUtils::DebugLog("Init web view");
    // A refresh that ends while a view is on screen stops here, which keeps the number of views at
    // one.
    if (!webViewFactory || webViewObject) return;
    webViewObject = webViewFactory->CreateWebViewObject();
    if (!webViewObject) return;
    const int width = platform::Screen::width();
    const int height = platform::Screen::height();
    // Multiplying before dividing matters in integer arithmetic, where 5 / 100 alone would be 0. A
    // screen of 1080 by 1920 gives 54, 384, 54 and 96.
    webViewObject->SetMargins(width * 5 / 100, height * 20 / 100, width * 5 / 100,
                              height * 5 / 100);
    webViewObject->SetVisibility(true);
    if (platform::FileSystem::FileExists(localPath)) {
        MVUtils::DebugLog("Load file");
        webViewObject->LoadURL("file://" + localPath);
    } else {
        MVUtils::DebugLog("Load failed");
        webViewObject->LoadURL(kErrorPage);
    }
}

void WebViewSceneController::CloseWebView() {
    if (!webViewObject) return;
    webViewObject->SetVisibility(false);
    if (platform::SceneObject* holder = webViewObject->sceneObject())
        platform::SceneObject::Destroy(holder);
    // Cleared because the view goes with its holder, and because ShowWebView makes a new view only
    // when this is null.
    webViewObject = nullptr;
}

}  // namespace town
