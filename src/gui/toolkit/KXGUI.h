// The GUI layer's class-wide services: making widgets from object templates and the screen size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace town {

class KXGUIElement;

// So far the template factory, the screen height and the interaction whitelist's reset; the
// screen stack and whitelisting itself join with the GUI screens.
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

    // Moves the whitelist into its backup, unmutes those elements and empties it.
    static void ResetWhiteList();

    // Element -> how many times it was whitelisted; the elements are not owned.
    static inline std::unordered_map<KXGUIElement*, int32_t> whitelistedUI;
    static inline std::unordered_map<KXGUIElement*, int32_t> backUpWhitelistedUI;
};

}  // namespace town
