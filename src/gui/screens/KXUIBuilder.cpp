#include "gui/screens/KXUIBuilder.h"

#include <map>
#include <string_view>

#include "foundation/CommonUtils.h"
#include "foundation/MVPerfUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gui/screens/CameraEventService.h"
#include "gui/screens/KXGUIConfirmationDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/AndroidBack.h"

namespace town {

namespace {

const char* const kSunsetScreen = "Prefabs/GUI/Screens/SunsetScreen";
const char* const kConfirmationDialog = "Prefabs/GUI/Screens/ConfirmationDialog";

std::shared_ptr<KXUIBuilder::ScreenContext> topContext;
// Screens kept for reuse by template path.
std::map<std::string, std::shared_ptr<KXGUIScreen>> sCache;

bool Cached(const KXGUIScreen* screen) {
    for (const auto& [key, cached] : sCache)
        if (cached.get() == screen) return true;
    return false;
}

// A screen made fresh from its template; null when the template is missing or holds no screen.
std::shared_ptr<KXGUIScreen> FromTemplate(const std::string& path) {
    return std::dynamic_pointer_cast<KXGUIScreen>(KXGUI::InstantiateTemplate(path));
}

void ShowChild(const KXGUIScreen& screen, std::string_view name) {
    if (std::shared_ptr<KXGUIElement> child = screen.FindChild(name)) child->SetActive(true);
}

}  // namespace

// --- Contexts ------------------------------------------------------------------------------

std::shared_ptr<KXUIBuilder::ScreenContext> KXUIBuilder::PushNewScreenContext() {
    auto context = std::make_shared<ScreenContext>();
    context->next = topContext;
    topContext = context;
    return context;
}

void KXUIBuilder::PushScreen(KXGUIScreen* screen) {
    KXGUI* gui = KXGUI::GetInstance();
    if (!gui) return;
    if (topContext) ++topContext->layers;
    gui->PushGUIScreen(screen);
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::ReleaseScreen(int32_t depth) {
    KXGUI* gui = KXGUI::GetInstance();
    if (!gui) return nullptr;
    ScreenContext* owner = topContext.get();
    for (int32_t d = depth; owner && d >= owner->layers; owner = owner->next.get())
        d -= owner->layers;
    if (owner) --owner->layers;
    std::shared_ptr<KXGUIScreen> screen = gui->RemoveGUIScreen(depth);
    if (!screen || screen->IsDestroyed()) return screen;
    const bool cached = Cached(screen.get());
    // A screen pushed twice stays as it is while it is still stacked.
    if (!gui->ContainsGUIScreen(screen.get())) {
        if (cached)
            screen->Deactivate();
        else
            screen->Close();
    }
    if (cached) screen->OnPutIntoCache.FireEvent();
    return screen;
}

void KXUIBuilder::ReleaseScreens(int32_t depth, int32_t layers) {
    for (int32_t i = 0; i < layers; ++i) ReleaseScreen(depth);
}

void KXUIBuilder::ReleaseScreenContexts(const std::shared_ptr<ScreenContext>& start,
                                        const std::shared_ptr<ScreenContext>& end) {
    int32_t depth = 0;
    ScreenContext* above = nullptr;
    for (ScreenContext* context = topContext.get(); context != start.get();
         context = context->next.get()) {
        // A start that is not below the top changes nothing.
        if (!context) return;
        depth += context->layers;
        above = context;
    }
    if (!above) return;
    int32_t count = 0;
    for (ScreenContext* context = start.get(); context && context != end.get();
         context = context->next.get())
        count += context->layers;
    ReleaseScreens(depth, count);
    above->next = end;
}

// --- Cache ---------------------------------------------------------------------------------

std::shared_ptr<KXGUIScreen> KXUIBuilder::OptionalCacheScreen(const std::string& key,
                                                              const MakeScreen& make,
                                                              bool& instantiated) {
    instantiated = false;
    if (MVPerfUtils::MemoryLod() < CommonUtils::LevelOfDetail::Standard) {
        instantiated = true;
        return make();
    }
    return CacheScreen(key, make, instantiated);
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::CacheScreen(const std::string& key,
                                                      const MakeScreen& make, bool& instantiated) {
    instantiated = false;
    std::shared_ptr<KXGUIScreen>& cached = sCache[key];
    // A screen destroyed with its scene is made anew.
    if (cached && !cached->IsDestroyed()) {
        cached->MuteButtons(false);
    } else {
        cached = make();
        instantiated = true;
    }
    return cached;
}

void KXUIBuilder::ClearScreenCache() {
    for (auto& [key, screen] : sCache) {
        if (!screen || screen->IsDestroyed()) continue;
        screen->Deactivate();
        if (platform::SceneObject* object = screen->sceneObject())
            platform::SceneObject::Destroy(object);
    }
    sCache.clear();
}

// --- Input ---------------------------------------------------------------------------------

KXUIBuilder::GuiEventHandler KXUIBuilder::UpdateGuiEventHandler(Session* session,
                                                                GuiEventHandler guiEventHandler) {
    if (session == nullptr) return nullptr;
    GUIMainView* view = GUIMainView::GetInstance();
    if (view == nullptr) return nullptr;
    using Final = EventDispatcher<Quen::ZNEvent&>;
    Final::Chain previous = view->FinalEventListener.GetListener();
    GuiEventHandler forwarder = [previous](KXGUIEvent& e, Session*) {
        if (previous) previous(e);
    };
    view->ClearFinalEventListener();
    // Keyed by the session: a later call replaces these two, never adds a third.
    view->FinalEventListener.AddListener(Final::ListenerType::Keyed(
        session,
        [session](Quen::ZNEvent& evt) {
            KXGUIEvent copy(&evt);
            if (CameraEventService* camera = ServiceRegistry<CameraEventService>::Installed())
                camera->HandleGuiEvent(*session, copy);
        },
        0));
    if (guiEventHandler) {
        view->FinalEventListener.AddListener(Final::ListenerType::Keyed(
            session,
            [session, guiEventHandler](Quen::ZNEvent& evt) {
                KXGUIEvent copy(&evt);
                guiEventHandler(copy, session);
            },
            1));
    }
    return forwarder;
}

// --- Screens -------------------------------------------------------------------------------

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushScratchLayer(Session* session) {
    if (!KXGUI::GetInstance()) return nullptr;
    std::shared_ptr<KXGUIScreen> screen = KXGUIScreen::Create(nullptr, session);
    PushScreen(screen.get());
    return screen;
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushSunsetDialog(
    std::function<void()> submitHandler) {
    if (!KXGUI::GetInstance()) return nullptr;
    bool instantiated = false;
    std::shared_ptr<KXGUIScreen> screen = OptionalCacheScreen(
        kSunsetScreen, [] { return FromTemplate(kSunsetScreen); }, instantiated);
    if (!screen) return nullptr;
    if (instantiated)
        screen->AttachActionToButton("submit", submitHandler);
    else
        screen->SetActive(true);
    ShowChild(*screen, "agegatebackground");
    ShowChild(*screen, "logo");
    PushScreen(screen.get());
    return screen;
}

std::shared_ptr<KXGUIConfirmationDialog> KXUIBuilder::MakeAndPushConfirmationDialog(
    Session* session, GuiEventHandler guiEventHandler, const std::string& title,
    const std::string& message, const std::string& acceptLabel,
    const std::optional<std::string>& cancelLabel, const Resources& resources,
    std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
    bool unmutable) {
    if (!KXGUI::GetInstance()) return nullptr;
    KXGUIConfirmationDialog::RegisterComponentType();
    auto dialog =
        std::dynamic_pointer_cast<KXGUIConfirmationDialog>(FromTemplate(kConfirmationDialog));
    if (!dialog) return nullptr;
    dialog->session = session;
    if (unmutable) {
        for (const char* name : {"cancel_button", "okay_button"})
            if (auto button = std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild(name)))
                button->unmutable = true;
    }
    if (guiEventHandler) UpdateGuiEventHandler(session, guiEventHandler);
    if (cancelButtonHandler) dialog->AttachActionToButton("cancel_button", cancelButtonHandler);
    // A tap beside the window is swallowed.
    dialog->AttachActionToButton("TouchableBackground", [] {});
    dialog->AttachActionToButton("okay_button", okButtonHandler);
    dialog->SetUp(title, message, acceptLabel, cancelLabel, resources, "");
    PushScreen(dialog.get());
    return dialog;
}

std::shared_ptr<KXGUIConfirmationDialog> KXUIBuilder::CreateErrorDialog(
    Session* session, const std::string& title, const std::string& message,
    const std::string& okButtonLabel, std::function<void()> okHandler,
    const std::optional<std::string>& cancelButtonLabel, std::function<void()> cancelHandler,
    float messageScale, float titleScale) {
    // The back key's registration; the buttons drop exactly this one when they close the dialog.
    auto back = std::make_shared<const std::function<void()>>(okHandler);
    auto ok = [okHandler, back] {
        if (okHandler) okHandler();
        AndroidBack::getInstance()->pop(back);
    };
    const bool withCancel = cancelButtonLabel && cancelHandler;
    std::function<void()> cancel;
    if (withCancel)
        cancel = [cancelHandler, back] {
            cancelHandler();
            AndroidBack::getInstance()->pop(back);
        };
    std::shared_ptr<KXGUIConfirmationDialog> dialog = MakeAndPushConfirmationDialog(
        session, nullptr, title, message, okButtonLabel,
        withCancel ? cancelButtonLabel : std::nullopt, {}, ok, cancel, false);
    if (!dialog) return nullptr;
    AndroidBack::getInstance()->push(back, dialog.get());
    ScaleChildText(*dialog, "message_label", messageScale);
    ScaleChildText(*dialog, "title_label", titleScale);
    CenterInMainView(*dialog);
    return dialog;
}

void KXUIBuilder::ScaleChildText(KXGUIConfirmationDialog& dialog, const std::string& childName,
                                 float scale) {
    auto label = std::dynamic_pointer_cast<KXGUILabel>(dialog.FindChild(childName));
    if (ZNTextSprite* sprite = label ? label->textSprite() : nullptr)
        sprite->SetScale({scale, scale});
}

void KXUIBuilder::CenterInMainView(KXGUIConfirmationDialog& dialog) {
    dialog.SetTransformParent(static_cast<KXGUIElement*>(nullptr));
    if (platform::Transform* node = dialog.tform()) node->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace town
