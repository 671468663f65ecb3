// The GUI layer's class-wide services: making widgets from object templates and the screen size.
#pragma once

#include <memory>
#include <string>

namespace town {

class KXGUIElement;

// So far the template factory and the screen height; the screen stack and the interaction
// whitelist join with the GUI screens.
class KXGUI {
  public:
    // Copies the object template at the resource path into the scene and returns the element
    // on the copy's root. Null when the template does not exist, or when the copy has no
    // element (the copy then stays in the scene).
    static std::shared_ptr<KXGUIElement> InstantiateTemplate(const std::string& templatePath);
    // The screen height in pixels.
    static float GetScreenHeight();
    // Registers the GUI components under their class names so templates can make them; done by
    // InstantiateTemplate, and again whenever a registration is missing.
    static void RegisterComponentTypes();
};

}  // namespace town
