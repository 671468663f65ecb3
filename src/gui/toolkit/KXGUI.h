// The one GUI screen manager: the screen stack, widgets from object templates, the interaction
// whitelist and the screen's size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town {

namespace platform {
class Camera;
}

class KXGUIElement;
class KXGUIScreen;

// A component on one scene object per process. It owns neither the screens nor the elements:
// both are scene objects, held weakly so that a destroyed one is skipped.
class KXGUI : public platform::Component {
  public:
    // Element -> count, keyed by the element's identity and holding it weakly, in the order
    // the elements first came in.
    class ElementCounts {
      public:
        struct Entry {
            const KXGUIElement* key = nullptr;
            std::weak_ptr<KXGUIElement> element;
            int32_t count = 0;
        };
        // The live entry of the element; null when absent. A stale entry met here is dropped.
        Entry* Find(const KXGUIElement* element);
        // The element's entry, added with count 0 when absent.
        Entry& Get(KXGUIElement* element);
        void Erase(const KXGUIElement* element);
        // The count of the element; 0 when absent.
        int32_t Count(const KXGUIElement* element) {
            return Find(element) ? Find(element)->count : 0;
        }
        // Drops the entries whose element is gone, then answers whether none is left.
        bool Empty();
        void Clear() { entries.clear(); }
        // The live elements with their counts, a snapshot safe to walk while muting changes them.
        std::vector<std::pair<std::shared_ptr<KXGUIElement>, int32_t>> Live();

      private:
        std::vector<Entry> entries;
    };

    KXGUI() = default;
    ~KXGUI() override;

    // The process's manager; while the engine runs, made on first use on a new object
    // "AutomaticallyCreatedKXGUI". Null when there is none and no engine runs.
    static KXGUI* GetInstance();
    // False, changing nothing, when another manager is registered.
    static bool SetInstance(KXGUI* inst);
    // The manager without ever making one (elements being destroyed ask this).
    static KXGUI* GetCurrentInstance() { return instance; }

    // A second manager destroys itself at once.
    void OnEnable() override;
    void OnDestroy() override;

    // Copies the object template at the resource path into the scene and returns the element
    // on the copy's root. Null when the template does not exist, or when the copy has no
    // element (the copy then stays in the scene).
    static std::shared_ptr<KXGUIElement> InstantiateTemplate(const std::string& templatePath);
    // Registers the GUI components under their class names so templates can make them; done by
    // InstantiateTemplate, and again whenever a registration is missing.
    static void RegisterComponentTypes();
    // The copy pushed when its root element is a screen; otherwise null, and nothing pushed.
    std::shared_ptr<KXGUIScreen> LoadAndPushScreen(const std::string& templatePath);

    // On top; muted when the whitelist is not empty, then the whitelisted elements unmuted.
    void PushGUIScreen(KXGUIScreen* screen);
    // At position count - depth: 0 is the top (the current screen, with its start hook), 1
    // just below it. A depth outside 0..count fails with an argument error, changing nothing.
    void InsertGUIScreen(KXGUIScreen* screen, int32_t depth);
    // The top entry's screen: null on an empty stack, and while that screen is gone (it was
    // destroyed without a pop).
    KXGUIScreen* PeekGUIScreen() const;
    // The top screen after its end hook, taken off; null on an empty stack.
    std::shared_ptr<KXGUIScreen> PopGUIScreen();
    // The screen `depth` below the top, taken off (with its end hook unless it stands deeper).
    std::shared_ptr<KXGUIScreen> RemoveGUIScreen(int32_t depth);
    // Takes off `layers` entries whose highest stands `depth` below the top; each removed
    // screen that no longer stands in the stack then gets its end hook, bottom first. Bounds
    // outside the stack fail with an argument error, changing nothing. A screen that stands
    // twice among the removed ones ends once.
    std::vector<std::shared_ptr<KXGUIScreen>> RemoveGUIScreens(int32_t depth, int32_t layers);
    bool ContainsGUIScreen(const KXGUIScreen* screen) const;
    // Whether a stacked screen is a T or derives from it.
    template <class T>
    bool ContainsGUIScreen() const {
        for (const auto& entry : GUIScreenStack) {
            if (std::dynamic_pointer_cast<T>(entry.lock())) return true;
        }
        return false;
    }
    int32_t GUIScreenCount() const { return static_cast<int32_t>(GUIScreenStack.size()); }
    // "[empty_stack]", or from the top down "\n[index] " and the screen per entry.
    std::string DebugPrintGuiStack() const;

    // Mutes every stacked screen, counts the element once more and unmutes every whitelisted
    // element.
    void WhitelistElement(KXGUIElement* element);
    // Counts it once less; below 1 it leaves (muted); an emptied whitelist unmutes the screens.
    // Not whitelisted: nothing changes.
    void UnWhitelistElement(KXGUIElement* element);
    // Parks the whitelist in the backup (an entry already parked keeps its count), unmutes its
    // elements and empties it; the screens stay as they are.
    void ResetWhiteList();
    // Brings parked entries the whitelist lacks back with their counts, unmutes them and
    // empties the backup.
    void RestoreWhiteList();
    // MuteButtons on every stacked screen, bottom first.
    void MuteScreens(bool mute);
    bool CheckWhitelisted(KXGUIElement* element) { return whitelistedUI.Find(element) != nullptr; }
    // Logs "white list:" and the object name per whitelisted element, at error level.
    void PrintWhiteList();
    // "{name:count}" per whitelisted element.
    std::string PrintUnrestrictedElements();

    // The screen in pixels; the dots per inch, 100 when the platform reports 0.
    static float GetScreenWidth();
    static float GetScreenHeight();
    static float GetDpi();
    // A bottom-up point to top-down and back: (x, screen height - y).
    static platform::Vector2 Touch2Screen(platform::Vector2 point);
    static platform::Rect Touch2Screen(platform::Rect rect);
    static platform::Camera* GetEditorCamera() { return nullptr; }

    // Bottom first; one screen may stand in it twice. Its top is the current screen.
    std::vector<std::weak_ptr<KXGUIScreen>> GUIScreenStack;
    ElementCounts whitelistedUI;
    ElementCounts backUpWhitelistedUI;

  private:
    static KXGUI* instance;
};

}  // namespace town
