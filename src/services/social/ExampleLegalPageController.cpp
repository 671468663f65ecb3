#include "services/social/ExampleLegalPageController.h"

#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/SceneGraph.h"
#include "services/social/WebViewSceneController.h"

namespace town {

ExampleLegalPageController::ExampleLegalPageController() = default;

ExampleLegalPageController::~ExampleLegalPageController() {
    if (drawer_ != 0) platform::ImmediateGUI::Remove(drawer_);
}

void ExampleLegalPageController::Awake() {
    if (platform::SceneGraph* scene = platform::SceneGraph::Current())
        webViewSC = scene->FindComponentOfType<WebViewSceneController>().get();
    drawer_ = platform::ImmediateGUI::Add([this] { OnGUI(); });
}

void ExampleLegalPageController::OnDestroy() {
    if (drawer_ != 0) platform::ImmediateGUI::Remove(drawer_);
    drawer_ = 0;
}

void ExampleLegalPageController::OnGUI() {
    for (size_t i = 0; i < buttonInfo.size(); ++i) {
        const platform::Rect rect(10.0f + kButtonStep * static_cast<float>(i), 10.0f, kButtonWidth,
                                  kButtonHeight);
        if (platform::ImmediateGUI::Button(rect, buttonInfo[i].name, kLabelFontSize, true)) {
            Press(i);
            return;
        }
    }
}

void ExampleLegalPageController::Press(size_t position) {
    if (position >= buttonInfo.size() || !webViewSC) return;
    webViewSC->CloseWebView();
    const int fileIndex = buttonInfo[position].fileIndex;
    if (fileIndex == lastPageIndex) {
        lastPageIndex = -1;
        return;
    }
    webViewSC->OpenWebView(fileIndex);
    lastPageIndex = fileIndex;
}

}  // namespace town
