// The sample button bar of the legal-page scene: one button per page, a second press closes it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace town {

class WebViewSceneController;

// Drawn every frame with the immediate-mode GUI. Main thread only.
class ExampleLegalPageController : public platform::Component {
  public:
    struct ButtonInfo {
        std::string name;
        // An index into the scene's page list.
        int fileIndex = 0;
    };

    static constexpr float kButtonWidth = 140.0f;
    static constexpr float kButtonHeight = 70.0f;
    static constexpr int kLabelFontSize = 24;
    static constexpr float kButtonStep = 150.0f;

    ExampleLegalPageController();
    ~ExampleLegalPageController() override;

    void Awake() override;
    void OnDestroy() override;
    void OnGUI();
    // The press of button `position` of the list.
    void Press(size_t position);

    // Not owned: the scene's controller, found when this is made.
    WebViewSceneController* webViewSC = nullptr;
    std::vector<ButtonInfo> buttonInfo;
    int lastPageIndex = -1;

  private:
    int drawer_ = 0;
};

}  // namespace town
