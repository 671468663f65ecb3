/*
 * Builds a web view on a scene object of its own, hangs that object under the parent node when one
 * is set, and adds the page scripts before handing the view out.
 */
#include "services/social/KestoTemplateWebViewFactory.h"

#include "foundation/MVUtils.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/WebView.h"

namespace town::KestoTemplate {

namespace {

// The platforms whose web view has no bridge object of its own.
bool NeedsBridgeScript() {
    const std::string platform = platform::DeviceFacts::PlatformName();
    return platform == "OSXPlayer" || platform == "OSXEditor" || platform == "IPhonePlayer";
}

}  // namespace

platform::WebView* WebViewFactory::CreateWebViewObject() const {
    if (!platform::SceneGraph::Current()) return nullptr;
    platform::SceneObjectPtr holder = platform::SceneObject::Create("WebViewObject");
    if (parentTransform && parentTransform->sceneObject())
        holder->SetParent(parentTransform->sceneObject(), false);
    std::shared_ptr<platform::WebView> webView = holder->AddComponent<platform::WebView>();
    if (!webView) return nullptr;
    platform::WebView::Callbacks callbacks;
    callbacks.message = [](const std::string& message) {
        MVUtils::DebugLog("WebView message: " + message);
    };
    webView->Init(false, "", std::move(callbacks));
    // The bridge goes in ahead of the click script, whose handler calls Bridge.call.
    if (NeedsBridgeScript()) webView->AddPageScript(kBridgeScript);
    webView->AddPageScript(kClickScript);
    // The caller gets a plain pointer without ownership: it is valid only while the holder object
    // keeps the component, so whoever destroys the holder must drop the pointer too.
    return webView.get();
}

}  // namespace town::KestoTemplate
