// Makes embedded web views with a script bridge, under a chosen scene node.
#pragma once

namespace town::platform {
class Transform;
class WebView;
}  // namespace town::platform

namespace town::KestoTemplate {

class WebViewFactory {
  public:
    // The script that reports each click on a page through the bridge.
    static constexpr const char* kClickScript =
        "document.addEventListener('click', function() { Bridge.call('clicked'); });";
    // The bridge object for pages on the desktop Mac platforms and the iPhone: a message
    // becomes an invisible frame whose source is the bridge's scheme and the message.
    static constexpr const char* kBridgeScript =
        "window.Bridge = { call: function(msg) { var f = document.createElement('iframe');"
        " f.style.display = 'none'; f.src = 'bridge://' + msg;"
        " document.body.appendChild(f); f.parentNode.removeChild(f); } };";

    void SetParentTransform(platform::Transform* node) { parentTransform = node; }
    // A new scene object holding an initialised web view, under the parent node (at the top of
    // the scene without one). Null without a scene.
    platform::WebView* CreateWebViewObject() const;

    // Not owned: the node of the scene object that made the factory.
    platform::Transform* parentTransform = nullptr;
};

}  // namespace town::KestoTemplate
