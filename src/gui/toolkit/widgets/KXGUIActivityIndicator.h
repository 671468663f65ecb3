// A spinning busy icon with a caption.
#pragma once

#include <memory>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUILabel;

class KXGUIActivityIndicator : public KXGUIElement {
  public:
    // Turning speed in radians per second; configured in the object template.
    float piPerSecond = 0.0f;
    std::shared_ptr<KXGUIAtlasImage> icon;
    std::shared_ptr<KXGUILabel> text;
    // The icon's world position, which it turns about.
    platform::Vector3 iconCenter;
    bool running = false;
    float degPerSecond = 0.0f;

    // Binds the children "icon" and "text" and takes the turning speed in degrees.
    void InitActivityIndicator();
    // Moves the icon (local position) and turns about its new world position from now on.
    void SetCenter(platform::Vector3 center);
    // Shows icon and text and spins; a running indicator stays as it is.
    void StartActivityIndicator();
    // Hides icon and text; nothing when stopped.
    void StopActivityIndicator();

    // Turns the icon while running.
    void Update() override;

  private:
    void Show(bool shown);
};

}  // namespace town
