// The screen builder's start-up rows: the loading screen, the social-login offer and its age gate.
#include <memory>
#include <string>
#include <string_view>

#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIFacebookConnectDialog.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/KXScaleForLanguage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

// Makes and pushes the screens shown around start-up. The loading screen is requested fresh and
// set up completely on each call, while the two login dialogs may be reused and attach their
// button actions only when newly made. Children are looked up by name, and a template that lacks
// an optional one still works. In each builder PushScreen comes last, after the parts have been
// shown or hidden.
const std::string kScreens = KXUIBuilder::kScreensFolder;

// A child that is not in the template is passed over without an error, so the same call suits
// templates with and without it.
void SetChildActive(const KXGUIElement& screen, std::string_view name, bool active) {
    if (std::shared_ptr<KXGUIElement> child = screen.FindChild(name)) child->SetActive(active);
}

}  // namespace

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushStartingProgress(
    Session* session, std::function<void()> privacyHandler, GuiEventHandler guiEventHandler,
    bool makeLoadingBar, bool bWendle) {
    bool instantiated = false;
    // The flag is required by the call but not read afterwards: with the Fresh policy the whole
    // set-up below runs each time.
    auto screen = MakeOrReuseScreen<KXGUIScreen>(
        kScreens + (bWendle ? "WendleLoadingScreen" : "StartingProgress"), CachePolicy::Fresh,
        instantiated);
    if (!screen) return nullptr;
    screen->session = session;
    screen->SetParent(nullptr);
    // Scaling is optional: a template without the language scaler keeps its size.
    if (platform::SceneObject* object = screen->sceneObject())
        if (auto scaler = object->GetComponent<KXScaleForLanguage>()) scaler->Scale();
    screen->AttachActionToButton("privacy_policy", privacyHandler);
    UpdateGuiEventHandler(session, std::move(guiEventHandler));

    auto meter = std::dynamic_pointer_cast<KXGUIProgressMeter>(screen->FindChild("progress_meter"));
    auto count = std::dynamic_pointer_cast<KXGUILabel>(screen->FindChild("count_label"));
    // The maps hold raw pointers under fixed keys for later updates. The screen's own children
    // stay the owners, so an entry is good only as long as the screen is.
    if (meter) screen->dynamicMeters["loading"] = meter.get();
    if (count) screen->dynamicLabels["progress"] = count.get();
    // Without a loading bar the meter is both hidden and made inactive, yet it stays registered
    // above, so updates by key still find it.
    if (meter && !makeLoadingBar) {
        meter->SetVisible(false);
        meter->SetActive(false);
    }
    if (count) count->SetVisible(makeLoadingBar);
    // Guidance finds the busy indicator of the loading screen by its tag.
    if (makeLoadingBar) MakeActivityIndicator(screen.get());

    // The spinner follows the loading bar in both directions, because its state in the template
    // may be either.
    if (std::shared_ptr<KXGUIElement> spinner = screen->FindChild("loading_spinner")) {
        spinner->SetVisible(makeLoadingBar);
        spinner->SetActive(makeLoadingBar);
    }
    PushScreen(screen.get());
    return screen;
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushFBAgeGateDialog(
    std::function<void()> backHandler, std::function<void()> submitHandler,
    std::function<void()> cancelHandler, std::function<void()> inputHandler, bool showBackground) {
    (void)backHandler;
    (void)showBackground;
    bool instantiated = false;
    auto screen = MakeOrReuseScreen<KXGUIScreen>(kScreens + "FBAgeGateScreen",
                                                 CachePolicy::Optional, instantiated);
    if (!screen) return nullptr;
    // A reused screen keeps the actions attached when it was made; handlers passed with a later
    // call are not attached.
    if (instantiated) {
        screen->AttachActionToButton("submit", submitHandler);
        screen->AttachActionToButton("input_box", inputHandler);
        screen->AttachActionToButton("cancel", cancelHandler);
    }
    // Both are switched on whatever the caller asked for, as showBackground is deliberately not
    // read here.
    SetChildActive(*screen, "agegatebackground", true);
    SetChildActive(*screen, "logo", true);
    PushScreen(screen.get());
    return screen;
}

std::shared_ptr<KXGUIFacebookConnectDialog> KXUIBuilder::MakeAndPushFacebookConnectDialog(
    Session* session, std::function<void()> ConnectButton, std::function<void()> CloseButton,
    bool showBackground) {
    bool instantiated = false;
    auto dialog = MakeOrReuseScreen<KXGUIFacebookConnectDialog>(
        kScreens + "FacebookConnectDialog", CachePolicy::Optional, instantiated);
    if (!dialog) return nullptr;
    if (instantiated) {
        dialog->session = session;
        dialog->SetParent(nullptr);
        // Puts the dialog at the origin of its parent, so it has to follow SetParent.
        if (platform::Transform* node = dialog->tform()) node->SetLocalPosition({0, 0, 0});
        dialog->AttachActionToButton("connect", ConnectButton);
        dialog->AttachActionToButton("close", CloseButton);
    }
    // Outside the block above, because showBackground can differ from one call to the next while
    // the dialog is reused.
    SetChildActive(*dialog, "fbloginbackground", showBackground);
    SetChildActive(*dialog, "logo", showBackground);
    PushScreen(dialog.get());
    return dialog;
}

}  // namespace town
