/*
 * Manages the stack of open GUI screens, creates elements from templates and decides which
 * elements take input. The stack is a vector of weak references with the top screen at the back,
 * while the depths callers pass count down from the top. While the whitelist has live elements,
 * screens are muted and the listed elements are unmuted again afterwards, an order that pushing a
 * screen follows too. Whitelisting is counted per element, and ResetWhiteList and RestoreWhiteList
 * move the counts to a backup and back. One instance is registered at a time, and the first one
 * keeps its place.
 */
#include "gui/toolkit/KXGUI.h"

#include <algorithm>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/KXGUIDummyElement.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/LibraryComponents.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "gui/toolkit/widgets/ScrollComponents.h"
#include "gui/toolkit/widgets/WidgetComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

KXGUI* KXGUI::instance = nullptr;

namespace {

// A destroyed element can still be held by a shared pointer, so locking a weak reference is not
// enough to tell that it is usable.
bool Alive(const KXGUIElement* element) { return element && !element->IsDestroyed(); }

// The element must already be owned by a shared pointer; otherwise shared_from_this throws.
std::shared_ptr<KXGUIElement> SharedOf(KXGUIElement* element) {
    return std::static_pointer_cast<KXGUIElement>(element->shared_from_this());
}

}  // namespace

// --- Element counts ------------------------------------------------------------------------

KXGUI::ElementCounts::Entry* KXGUI::ElementCounts::Find(const KXGUIElement* element) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [element](const Entry& entry) { return entry.key == element; });
    if (found == entries.end()) return nullptr;
    // The same address may belong to a newer element once the listed one is gone. An element
    // in its destruction hook still matches, so it can leave the list itself.
    std::shared_ptr<KXGUIElement> held = found->element.lock();
    if (held.get() != element) {
        // With the stale entry gone, Get() starts the newer element at 0 instead of handing it the
        // old count.
        entries.erase(found);
        return nullptr;
    }
    return &*found;
}

// A new entry starts at count 0 and the caller sets the real count. Use the reference at once, as
// later additions or purges may move or drop the entry.
KXGUI::ElementCounts::Entry& KXGUI::ElementCounts::Get(KXGUIElement* element) {
    if (Entry* entry = Find(element)) return *entry;
    entries.push_back(Entry{element, SharedOf(element), 0});
    return entries.back();
}

void KXGUI::ElementCounts::Erase(const KXGUIElement* element) {
    std::erase_if(entries, [element](const Entry& entry) { return entry.key == element; });
}

// Purges while answering, so elements destroyed while still listed do not keep the whitelist in
// force.
bool KXGUI::ElementCounts::Empty() {
    std::erase_if(entries, [](const Entry& entry) {
        std::shared_ptr<KXGUIElement> held = entry.element.lock();
        return !Alive(held.get());
    });
    return entries.empty();
}

// The shared pointers keep the elements in memory while callers run mute hooks, and the returned
// copy is unaffected if a hook changes the list.
std::vector<std::pair<std::shared_ptr<KXGUIElement>, int32_t>> KXGUI::ElementCounts::Live() {
    std::vector<std::pair<std::shared_ptr<KXGUIElement>, int32_t>> live;
    for (const Entry& entry : entries) {
        std::shared_ptr<KXGUIElement> held = entry.element.lock();
        if (Alive(held.get())) live.emplace_back(std::move(held), entry.count);
    }
    return live;
}

// --- Instance ------------------------------------------------------------------------------

KXGUI::~KXGUI() {
    if (instance == this) instance = nullptr;
}

KXGUI* KXGUI::GetInstance() {
    // Without a running engine there is no scene to hold the object, so the result stays null.
    if (instance == nullptr && platform::Engine::Current() != nullptr) {
        auto object = platform::SceneObject::Create("AutomaticallyCreatedKXGUI");
        auto gui = object->AddComponent<KXGUI>();
        SetInstance(gui.get());
    }
    return instance;
}

// Registering the same instance twice is accepted. Null is refused while an instance is
// registered, so this cannot be used to clear it.
bool KXGUI::SetInstance(KXGUI* inst) {
    if (instance != nullptr && instance != inst) return false;
    instance = inst;
    return true;
}

void KXGUI::OnEnable() {
    // A second KXGUI removes itself, so nothing that uses this object may follow the call.
    if (!SetInstance(this)) Component::DestroyImmediate(this);
}

void KXGUI::OnDestroy() {
    // A rejected duplicate is destroyed as well and must not clear the registration of the one in
    // use.
    if (instance == this) instance = nullptr;
}

// --- Templates -----------------------------------------------------------------------------

namespace {

// The guidance tag as a template field: set through the element, so its lookups see it.
template <class T>
std::optional<std::string> GetTag(const T& element) {
    return element.SessionActionId();
}
template <class T>
void SetTag(T& element, std::optional<std::string> tag) {
    element.SetSessionActionId(std::move(tag));
}

}  // namespace

// InstantiateTemplate calls this each time, so the registrations here are skipped when the name is
// already known.
void KXGUI::RegisterComponentTypes() {
    using platform::ComponentRegistry;
    LibraryComponents::Register();
    if (!ComponentRegistry::Find("KXGUIElement"))
        ComponentRegistry::Register<KXGUIElement>("KXGUIElement")
            .Property<std::optional<std::string>>("SessionActionId", GetTag<KXGUIElement>,
                                                  SetTag<KXGUIElement>);
    if (!ComponentRegistry::Find("KXGUIDummyElement"))
        ComponentRegistry::Register<KXGUIDummyElement>("KXGUIDummyElement")
            .Property<std::optional<std::string>>("SessionActionId", GetTag<KXGUIDummyElement>,
                                                  SetTag<KXGUIDummyElement>);
    if (!ComponentRegistry::Find("KXGUIImage"))
        ComponentRegistry::Register<KXGUIImage>("KXGUIImage");
    if (!ComponentRegistry::Find("KXGUIButton"))
        ComponentRegistry::Register<KXGUIButton>("KXGUIButton")
            .Property<std::optional<std::string>>("SessionActionId", GetTag<KXGUIButton>,
                                                  SetTag<KXGUIButton>)
            .Field("unmutable", &KXGUIButton::unmutable)
            .Field("analyticsTag", &KXGUIButton::analyticsTag);
    // Builds on the KXGUIButton registration, so it has to come after it.
    if (!ComponentRegistry::Find("KXGUIAtlasButton"))
        ComponentRegistry::Register<KXGUIAtlasButton>("KXGUIAtlasButton").Inherit<KXGUIButton>();
    if (!ComponentRegistry::Find("KXGUIAtlasImage"))
        ComponentRegistry::Register<KXGUIAtlasImage>("KXGUIAtlasImage");
    WidgetComponents::Register();
    KXGUIScreen::RegisterComponentTypes();
    ScrollComponents::Register();
}

// Gives null when the template is not found, when it cannot be instantiated, or when the copy's
// own object has no KXGUIElement.
std::shared_ptr<KXGUIElement> KXGUI::InstantiateTemplate(const std::string& templatePath) {
    RegisterComponentTypes();
    auto found = platform::Resources::Load<platform::ObjectTemplate>(templatePath);
    if (!found) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(found);
    if (!copy) return nullptr;
    return copy->GetComponent<KXGUIElement>();
}

std::shared_ptr<KXGUIScreen> KXGUI::LoadAndPushScreen(const std::string& templatePath) {
    // An element that is not a screen becomes null here and is not pushed, though its object has
    // already been created.
    auto screen = std::dynamic_pointer_cast<KXGUIScreen>(InstantiateTemplate(templatePath));
    if (screen) PushGUIScreen(screen.get());
    return screen;
}

// --- Stack ---------------------------------------------------------------------------------

KXGUIScreen* KXGUI::PeekGUIScreen() const {
    if (GUIScreenStack.empty()) return nullptr;
    // The scene keeps a live screen; the stack only refers to it.
    std::shared_ptr<KXGUIScreen> top = GUIScreenStack.back().lock();
    // When the top entry is gone the answer is null; the screens below it are not tried.
    return Alive(top.get()) ? top.get() : nullptr;
}

void KXGUI::PushGUIScreen(KXGUIScreen* screen) {
    // OnScreenStart runs inside this call, before the muting below. Whitelisted elements are
    // unmuted last, since muting the screen may have reached them.
    InsertGUIScreen(screen, 0);
    if (screen) screen->MuteButtons(!whitelistedUI.Empty());
    for (const auto& [element, count] : whitelistedUI.Live()) element->MuteButtons(false);
}

void KXGUI::InsertGUIScreen(KXGUIScreen* screen, int32_t depth) {
    const int32_t count = GUIScreenCount();
    if (depth < 0 || depth > count)
        throw ArgumentException("InsertGUIScreen: depth " + std::to_string(depth) + " outside 0.." +
                                std::to_string(count));
    std::weak_ptr<KXGUIScreen> entry;
    if (screen) entry = std::static_pointer_cast<KXGUIScreen>(screen->shared_from_this());
    // With [A, B, C] and depth 1 the index is 3 - 1 = 2, giving [A, B, X, C]. Depth 0 puts the
    // screen on top and depth 3 at the bottom. A null screen still takes up an entry.
    GUIScreenStack.insert(GUIScreenStack.begin() + (count - depth), entry);
    // Only a screen that lands on top is started, and it is already on the stack when its hook
    // runs.
    if (depth != 0) return;
    if (Alive(screen)) screen->OnScreenStart(screen);
}

std::shared_ptr<KXGUIScreen> KXGUI::PopGUIScreen() {
    if (GUIScreenStack.empty()) return nullptr;
    std::shared_ptr<KXGUIScreen> top = GUIScreenStack.back().lock();
    // The screen is still on top while its hook runs. The next line removes whatever is last by
    // then, so the hook must leave the stack as it found it.
    if (Alive(top.get())) top->OnScreenEnd(top.get());
    GUIScreenStack.pop_back();
    return top;
}

std::shared_ptr<KXGUIScreen> KXGUI::RemoveGUIScreen(int32_t depth) {
    std::vector<std::shared_ptr<KXGUIScreen>> removed = RemoveGUIScreens(depth, 1);
    // One layer was asked for and a bad depth throws, so there is exactly one entry here; it is
    // null if that screen is gone.
    return removed.front();
}

std::vector<std::shared_ptr<KXGUIScreen>> KXGUI::RemoveGUIScreens(int32_t depth, int32_t layers) {
    const int32_t count = GUIScreenCount();
    // With five entries, depth 1 and 2 layers, first is 5 - 1 - 2 = 2: indexes 2 and 3 go, and 0,
    // 1 and the top one stay. Zero layers is valid and removes nothing.
    const int32_t first = count - depth - layers;
    if (depth < 0 || layers < 0 || first < 0)
        throw ArgumentException("RemoveGUIScreens: " + std::to_string(layers) + " entries " +
                                std::to_string(depth) + " below the top of " +
                                std::to_string(count));
    std::vector<std::shared_ptr<KXGUIScreen>> removed;
    for (int32_t i = first; i < first + layers; ++i) removed.push_back(GUIScreenStack[i].lock());
    // Erased before any hook runs, so OnScreenEnd sees the shortened stack and may change it. The
    // locked pointers keep the screens in memory meanwhile.
    GUIScreenStack.erase(GUIScreenStack.begin() + first, GUIScreenStack.begin() + first + layers);
    for (auto entry = removed.begin(); entry != removed.end(); ++entry) {
        const std::shared_ptr<KXGUIScreen>& screen = *entry;
        // A screen that stood twice among the removed ones ends at its lowest entry only.
        if (std::find(removed.begin(), entry, screen) != entry) continue;
        // A screen that still has an entry elsewhere in the stack is not ended.
        if (Alive(screen.get()) && !ContainsGUIScreen(screen.get()))
            screen->OnScreenEnd(screen.get());
    }
    return removed;
}

// Asking for null finds any entry that is empty or whose screen has been freed.
bool KXGUI::ContainsGUIScreen(const KXGUIScreen* screen) const {
    return std::any_of(
        GUIScreenStack.begin(), GUIScreenStack.end(),
        [screen](const std::weak_ptr<KXGUIScreen>& entry) { return entry.lock().get() == screen; });
}

std::string KXGUI::DebugPrintGuiStack() const {
    if (GUIScreenStack.empty()) return "[empty_stack]";
    std::string text;
    // Printed from the top down, but the number is the position from the bottom: of two screens,
    // the top one is listed first as [1].
    for (size_t i = GUIScreenStack.size(); i-- > 0;) {
        std::shared_ptr<KXGUIScreen> screen = GUIScreenStack[i].lock();
        text += "\n[" + std::to_string(i) + "] " + (screen ? screen->ToString() : "null");
    }
    return text;
}

// --- Whitelist -----------------------------------------------------------------------------

void KXGUI::WhitelistElement(KXGUIElement* element) {
    if (!Alive(element)) return;
    // Screens are muted before the listed elements are unmuted; the other way round, muting a
    // screen could silence a listed element on it.
    MuteScreens(true);
    // Calls nest: an element whitelisted twice stays listed until it has been removed twice.
    ++whitelistedUI.Get(element).count;
    for (const auto& [listed, count] : whitelistedUI.Live()) listed->MuteButtons(false);
}

void KXGUI::UnWhitelistElement(KXGUIElement* element) {
    // There is no check for a live element here, so one that is being destroyed can still take
    // itself off the list.
    ElementCounts::Entry* entry = whitelistedUI.Find(element);
    if (!entry) return;
    if (--entry->count < 1) {
        whitelistedUI.Erase(element);
        if (Alive(element)) element->MuteButtons(true);
    }
    // The last removal unmutes the screens. Elements that died while listed are purged by this
    // check, so they do not hold the screens muted.
    if (whitelistedUI.Empty()) MuteScreens(false);
}

void KXGUI::ResetWhiteList() {
    for (const auto& [element, count] : whitelistedUI.Live()) {
        // A count already in the backup wins: if it holds 2 and the element is now listed with 1,
        // it stays 2.
        if (!backUpWhitelistedUI.Find(element.get()))
            backUpWhitelistedUI.Get(element.get()).count = count;
        element->MuteButtons(false);
    }
    // The screens on the stack keep their current muting, but with the list empty a newly pushed
    // screen is no longer muted.
    whitelistedUI.Clear();
}

void KXGUI::RestoreWhiteList() {
    for (const auto& [element, count] : backUpWhitelistedUI.Live()) {
        // An element whitelisted again since the reset keeps its newer count, and the saved one is
        // discarded with the backup.
        if (!whitelistedUI.Find(element.get())) whitelistedUI.Get(element.get()).count = count;
        element->MuteButtons(false);
    }
    backUpWhitelistedUI.Clear();
}

void KXGUI::MuteScreens(bool mute) {
    // A snapshot: a mute hook may change the stack.
    const std::vector<std::weak_ptr<KXGUIScreen>> screens = GUIScreenStack;
    for (const auto& entry : screens) {
        // Locked one at a time, as the hook of an earlier screen may have destroyed a later one.
        std::shared_ptr<KXGUIScreen> screen = entry.lock();
        if (Alive(screen.get())) screen->MuteButtons(mute);
    }
}

void KXGUI::PrintWhiteList() {
    for (const auto& [element, count] : whitelistedUI.Live())
        MVUtils::ErrorLog(Value("white list:" + element->name()));
}

// Elements A with count 1 and B with count 2 give "{A:1}{B:2}"; the text is empty when none is
// alive.
std::string KXGUI::PrintUnrestrictedElements() {
    std::string text;
    for (const auto& [element, count] : whitelistedUI.Live())
        text += "{" + element->name() + ":" + std::to_string(count) + "}";
    return text;
}

// --- Screen geometry -----------------------------------------------------------------------

float KXGUI::GetScreenWidth() { return static_cast<float>(platform::Screen::width()); }

float KXGUI::GetScreenHeight() { return static_cast<float>(platform::Screen::height()); }

float KXGUI::GetDpi() {
    const float dpi = platform::Screen::dpi();
    // A reported 0 is no usable density, so 100 is used in its place.
    return dpi == 0.0f ? 100.0f : dpi;
}

// Flips y between counting from the top and from the bottom, and applying it twice gives the point
// back: at height 600, y 100 becomes 500, then 100 again.
platform::Vector2 KXGUI::Touch2Screen(platform::Vector2 point) {
    return platform::Vector2(point.x, GetScreenHeight() - point.y);
}

platform::Rect KXGUI::Touch2Screen(platform::Rect rect) {
    // The flip turns the rectangle's far edge into its origin, so the height comes off too: at
    // screen height 600, y 100 with height 50 becomes 450.
    return platform::Rect(rect.x, GetScreenHeight() - rect.y - rect.height, rect.width,
                          rect.height);
}

}  // namespace town
