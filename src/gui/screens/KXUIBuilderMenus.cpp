// The screen builder's help and settings screens: end of service, parental gate, help, options.
#include <memory>
#include <string>
#include <string_view>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/ToggleButton.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Preferences.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// Put directly in front of the screen names, so any separator has to be part of the folder string.
const std::string kScreens = KXUIBuilder::kScreensFolder;
// The stored switches, written by the music and sound-effect managers; absent means on.
const char* const kMusicEnabled = "music_enabled";
const char* const kSoundEnabled = "sound_enabled";

// A template without the named child is accepted silently; the screen then simply lacks that
// decoration.
void ShowChild(const KXGUIScreen& screen, std::string_view name, bool shown) {
    if (std::shared_ptr<KXGUIElement> child = screen.FindChild(name)) child->SetActive(shown);
}

// The toggle button on the scene object of that name shows the stored switch.
void ShowSwitch(const char* objectName, const char* preference) {
    // Each step may come up empty: no current scene, no object of that name, or no ToggleButton on
    // it. In each case nothing is changed.
    platform::SceneGraph* scene = platform::SceneGraph::Current();
    platform::SceneObjectPtr object = scene ? scene->Find(objectName) : nullptr;
    std::shared_ptr<ToggleButton> toggle = object ? object->GetComponent<ToggleButton>() : nullptr;
    if (!toggle) return;
    // The default of 1 makes a switch that was never stored read as on. A stored 0 turns the
    // toggle off, and any other number turns it on.
    if (platform::Preferences::GetInt(preference, 1) != 0)
        toggle->TurnOn();
    else
        toggle->TurnOff();
}

}  // namespace

// Shows the end-of-service screen with its background and logo. The submit action is attached when
// the screen is made, so a reused screen keeps the handler from that first call.
std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushSunsetDialog(
    std::function<void()> submitHandler) {
    bool instantiated = false;
    auto screen = MakeOrReuseScreen<KXGUIScreen>(kScreens + "SunsetScreen", CachePolicy::Optional,
                                                 instantiated);
    if (!screen) return nullptr;
    if (instantiated) screen->AttachActionToButton("submit", submitHandler);
    ShowChild(*screen, "agegatebackground", true);
    ShowChild(*screen, "logo", true);
    PushScreen(screen.get());
    return screen;
}

// The close button, the background and the back key all lead to backHandler. Buttons are wired
// when the screen is made, while the back key is registered on each call.
std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushAgeGateDialog(
    std::function<void()> backHandler, std::function<void()> submitHandler,
    std::function<void()> cancelHandler, std::function<void()> inputHandler, bool showBackground) {
    bool instantiated = false;
    auto screen = MakeOrReuseScreen<KXGUIScreen>(kScreens + "AgeGateScreen", CachePolicy::Optional,
                                                 instantiated);
    if (!screen) return nullptr;
    if (instantiated) {
        screen->AttachActionToButton("close", backHandler);
        screen->AttachActionToButton(kBackground, backHandler);
        screen->AttachActionToButton("submit", submitHandler);
        screen->AttachActionToButton("cancel", cancelHandler);
        screen->AttachActionToButton("input_box", inputHandler);
    }
    // With false, both children are left in the state they already have; they are not hidden here.
    if (showBackground) {
        ShowChild(*screen, "agegatebackground", true);
        ShowChild(*screen, "logo", true);
    }
    // Registered before the push on each showing, reused or not, so the back key follows the
    // handler of this call.
    RegisterBackKey(screen.get(), backHandler);
    PushScreen(screen.get());
    return screen;
}

// Wires its three buttons once, when the screen is made; a later call that reuses the screen
// changes just the back key.
std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushHelpDialog(
    std::function<void()> faqHandler, std::function<void()> contactHandler,
    std::function<void()> backHandler) {
    bool instantiated = false;
    auto screen = MakeOrReuseScreen<KXGUIScreen>(kScreens + "HelpScreen", CachePolicy::Optional,
                                                 instantiated);
    if (!screen) return nullptr;
    if (instantiated) {
        screen->AttachActionToButton("close", backHandler);
        screen->AttachActionToButton("grownups", contactHandler);
        screen->AttachActionToButton("faq", faqHandler);
    }
    RegisterBackKey(screen.get(), backHandler);
    PushScreen(screen.get());
    return screen;
}

// Sets up the buttons on first creation, then on each showing refreshes the two sound switches and
// the back key. The unnamed achievements handler is accepted but not attached to anything.
std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushOptionsDialog(
    std::function<void()> backHandler, std::function<void()> moreKestoHandler,
    std::function<void()> toggleSFXHandler, std::function<void()> toggleMusicHandler,
    std::function<void()> /*achievementsHandler*/, std::function<void()> creditsHandler,
    std::function<void()> privacyHandler, std::function<void()> eulaHandler,
    std::function<void()> debugHandler, std::function<void()> parentsHandler,
    std::function<void()> facebookHandler) {
    bool instantiated = false;
    auto screen = MakeOrReuseScreen<KXGUIScreen>(kScreens + "OptionsScreen", CachePolicy::Optional,
                                                 instantiated);
    if (!screen) return nullptr;
    // The table holds pointers to the handler parameters, which is fine because the loop below
    // uses them before this call returns. To add a button, add a row with its element name and
    // handler.
    if (instantiated) {
        // clang-format off
        const std::pair<const char*, const std::function<void()>*> buttons[] = {
            {"close",          &backHandler},
            {kBackground,      &backHandler},
            {"more_kesto",     &moreKestoHandler},
            {"toggle_sfx",     &toggleSFXHandler},
            {"toggle_music",   &toggleMusicHandler},
            {"credits",        &creditsHandler},
            {"privacy_policy", &privacyHandler},
            {"eula",           &eulaHandler},
            {"parents",        &parentsHandler},
            {"facebook",       &facebookHandler},
        };
        // clang-format on
        for (const auto& [name, handler] : buttons) screen->AttachActionToButton(name, *handler);
        // The debug menu is for test builds: a production build never offers it.
        if (KXSettings::ShowDebug() && !KXSettings::CirrantProduction()) {
            // Both conditions must hold: debug display switched on and a backend that is not
            // production.
            screen->AttachActionToButton("debug", debugHandler);
        } else if (std::shared_ptr<KXGUIElement> debug = screen->FindChild("debug")) {
            // The button is removed from the instance, not just hidden, so a reused screen does
            // not have it either. A template without a debug button needs nothing.
            platform::SceneObject::Destroy(debug->sceneObject());
        }
    }
    // Found in the whole scene, as the switches may sit outside the screen's own tree.
    ShowSwitch("toggle_music", kMusicEnabled);
    // Both switches are read from the preferences on each showing, since the stored values may
    // have changed after a reused screen was made.
    ShowSwitch("toggle_sfx", kSoundEnabled);
    RegisterBackKey(screen.get(), backHandler);
    PushScreen(screen.get());
    return screen;
}

}  // namespace town
