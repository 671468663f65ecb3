// The screen builder's start-up rows: the loading screen, the social-login offer and its age gate.
#include <memory>
#include <string>
#include <string_view>

#include "gui/screens/KXGUIFacebookConnectDialog.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/KXScaleForLanguage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

const char* const kStartingProgress = "Prefabs/GUI/Screens/StartingProgress";
const char* const kWendleLoadingScreen = "Prefabs/GUI/Screens/WendleLoadingScreen";
const char* const kFBAgeGateScreen = "Prefabs/GUI/Screens/FBAgeGateScreen";
const char* const kFacebookConnectDialog = "Prefabs/GUI/Screens/FacebookConnectDialog";

template <typename T = KXGUIScreen>
std::shared_ptr<T> Fresh(const std::string& path) {
    return std::dynamic_pointer_cast<T>(KXGUI::InstantiateTemplate(path));
}

void SetChildActive(const KXGUIElement& screen, std::string_view name, bool active) {
    if (std::shared_ptr<KXGUIElement> child = screen.FindChild(name)) child->SetActive(active);
}

}  // namespace

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushStartingProgress(
    Session* session, std::function<void()> privacyHandler, GuiEventHandler guiEventHandler,
    bool makeLoadingBar, bool bWendle) {
    if (!KXGUI::GetInstance()) return nullptr;
    std::shared_ptr<KXGUIScreen> screen = Fresh(bWendle ? kWendleLoadingScreen : kStartingProgress);
    if (!screen) return nullptr;
    screen->session = session;
    screen->SetParent(nullptr);
    if (platform::SceneObject* object = screen->sceneObject())
        if (auto scaler = object->GetComponent<KXScaleForLanguage>()) scaler->Scale();
    screen->AttachActionToButton("privacy_policy", privacyHandler);
    UpdateGuiEventHandler(session, std::move(guiEventHandler));

    auto meter = std::dynamic_pointer_cast<KXGUIProgressMeter>(screen->FindChild("progress_meter"));
    auto count = std::dynamic_pointer_cast<KXGUILabel>(screen->FindChild("count_label"));
    if (meter) screen->dynamicMeters["loading"] = meter.get();
    if (count) screen->dynamicLabels["progress"] = count.get();
    if (meter && !makeLoadingBar) {
        meter->SetVisible(false);
        meter->SetActive(false);
    }
    if (count) count->SetVisible(makeLoadingBar);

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
    if (!KXGUI::GetInstance()) return nullptr;
    bool instantiated = false;
    std::shared_ptr<KXGUIScreen> screen = OptionalCacheScreen(
        kFBAgeGateScreen, [] { return Fresh(kFBAgeGateScreen); }, instantiated);
    if (!screen) return nullptr;
    if (instantiated) {
        screen->AttachActionToButton("submit", submitHandler);
        screen->AttachActionToButton("input_box", inputHandler);
        screen->AttachActionToButton("cancel", cancelHandler);
    } else {
        screen->SetActive(true);
    }
    SetChildActive(*screen, "agegatebackground", true);
    SetChildActive(*screen, "logo", true);
    PushScreen(screen.get());
    return screen;
}

std::shared_ptr<KXGUIFacebookConnectDialog> KXUIBuilder::MakeAndPushFacebookConnectDialog(
    Session* session, std::function<void()> ConnectButton, std::function<void()> CloseButton,
    bool showBackground) {
    if (!KXGUI::GetInstance()) return nullptr;
    KXGUIFacebookConnectDialog::RegisterComponentType();
    bool instantiated = false;
    std::shared_ptr<KXGUIScreen> made = OptionalCacheScreen(
        kFacebookConnectDialog,
        [] { return Fresh<KXGUIFacebookConnectDialog>(kFacebookConnectDialog); }, instantiated);
    auto dialog = std::dynamic_pointer_cast<KXGUIFacebookConnectDialog>(made);
    if (!dialog) return nullptr;
    if (instantiated) {
        dialog->session = session;
        dialog->SetParent(nullptr);
        if (platform::Transform* node = dialog->tform()) node->SetLocalPosition({0, 0, 0});
        dialog->AttachActionToButton("connect", ConnectButton);
        dialog->AttachActionToButton("close", CloseButton);
    } else {
        dialog->SetActive(true);
    }
    SetChildActive(*dialog, "fbloginbackground", showBackground);
    SetChildActive(*dialog, "logo", showBackground);
    PushScreen(dialog.get());
    return dialog;
}

}  // namespace town
