// A GUI test screen of the toolkit over whatever the scene shows: a panel with a title, three
// icons and two buttons under the main GUI view, built from the shipped GUI atlas and font.
#pragma once

#include <memory>
#include <vector>

namespace town {
class GUIMainView;
namespace platform {
class SceneObject;
}
}  // namespace town

namespace town::test {

class GuiTestScreen {
  public:
    // The main view from its template; Build once its library has loaded (after a frame).
    GuiTestScreen();
    ~GuiTestScreen();
    GuiTestScreen(const GuiTestScreen&) = delete;
    GuiTestScreen& operator=(const GuiTestScreen&) = delete;

    void Build();
    GUIMainView* View() const { return view_; }

  private:
    GUIMainView* view_ = nullptr;
    std::vector<std::shared_ptr<platform::SceneObject>> objects_;
};

}  // namespace town::test
