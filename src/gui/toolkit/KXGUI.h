// The GUI layer's class-wide services: making widgets from object templates and the screen size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace town {

class KXGUIElement;

// So far the template factory, the screen height and the counted interaction whitelist. Muting
// the screens while the whitelist is not empty joins with the screen stack.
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

    // Counts the element once more and unmutes it.
    static void WhitelistElement(KXGUIElement* element);
    // Counts it once less; at 0 it leaves the whitelist. Not whitelisted: nothing changes.
    static void UnWhitelistElement(KXGUIElement* element);
    static bool CheckWhitelisted(KXGUIElement* element);
    // Moves the backup's entries missing from the whitelist back into it and unmutes them.
    static void RestoreWhiteList();
    // Moves the whitelist into its backup, unmutes those elements and empties it.
    static void ResetWhiteList();

    // Element -> how many times it was whitelisted; the elements are not owned.
    static inline std::unordered_map<KXGUIElement*, int32_t> whitelistedUI;
    static inline std::unordered_map<KXGUIElement*, int32_t> backUpWhitelistedUI;
};

}  // namespace town
