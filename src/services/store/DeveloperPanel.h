// A developer test panel: a column of labelled buttons drawn with the immediate-mode GUI.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

namespace town {

// Buttons are 320 x 80 pixels (160 x 40 on screens narrower and lower than 800), stacked from
// (5, 5) with 10 pixels between them. Nothing in the game makes a panel; one acts only while a
// scene object holds it.
class DeveloperPanel : public platform::Component {
  public:
    // Loads a scene by name; the host's, as no scene list exists here.
    using SceneLoader = std::function<void(const std::string& scene)>;
    struct Button {
        std::string label;
        std::function<void()> action;
    };

    // Runs the button's action as a tap would; false for a label the panel lacks.
    bool Press(const std::string& label);
    const std::vector<Button>& Buttons() const { return buttons_; }
    // Where button `index` is drawn on a screen of that size.
    static platform::Rect ButtonRect(int32_t index, int32_t screenWidth, int32_t screenHeight);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit DeveloperPanel(SceneLoader loadScene) : loadScene_(std::move(loadScene)) {}
    void AddButton(std::string label, std::function<void()> action);
    void LoadScene(const std::string& scene) const {
        if (loadScene_) loadScene_(scene);
    }

  private:
    SceneLoader loadScene_;
    std::vector<Button> buttons_;
    int drawer_ = -1;
};

}  // namespace town
