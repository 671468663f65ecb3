#include "gui/screens/KXUIBuilder.h"

#include <map>
#include <string_view>

#include "foundation/CommonUtils.h"
#include "foundation/MVPerfUtils.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/Value.h"
#include "gui/screens/CameraEventService.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/AndroidBack.h"
#include "session/Session.h"

namespace town {

namespace {

const char* const kActivityIndicator = "Prefabs/GUI/Widgets/ActivityIndicator";

std::shared_ptr<KXUIBuilder::ScreenContext> topContext;
// Screens kept for reuse by template path.
std::map<std::string, std::shared_ptr<KXGUIScreen>> sCache;

// The binding UpdateGuiEventHandler made last: the final listener's list as it left it, and the
// mode handler in it with its session. A forwarder hands events to that handler alone, so
// restoring a binding never adds a second camera listener.
struct Binding {
    EventDispatcher<Quen::ZNEvent&>::Snapshot listeners;
    KXUIBuilder::GuiEventHandler handler;
    Session* session = nullptr;
};
Binding sBinding;

bool Cached(const KXGUIScreen* screen) {
    for (const auto& [key, cached] : sCache)
        if (cached.get() == screen) return true;
    return false;
}

}  // namespace

// --- Contexts ------------------------------------------------------------------------------

std::string KXUIBuilder::ScreenContext::ToString() const {
    std::string text;
    for (const ScreenContext* context = this; context; context = context->next.get())
        text += "[layers: " + std::to_string(context->layers) + "]->";
    return text + "null";
}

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
    auto found = sCache.find(key);
    if (found != sCache.end() && found->second && !found->second->IsDestroyed()) {
        found->second->MuteButtons(false);
        return found->second;
    }
    return CacheScreen(key, make, instantiated);
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::CacheScreen(const std::string& key,
                                                      const MakeScreen& make, bool& instantiated) {
    instantiated = false;
    auto found = sCache.find(key);
    // A screen destroyed with its scene is made anew.
    if (found != sCache.end() && found->second && !found->second->IsDestroyed())
        return found->second;
    instantiated = true;
    std::shared_ptr<KXGUIScreen> screen = make();
    // A template that cannot be made leaves no entry behind.
    if (screen)
        sCache[key] = screen;
    else
        sCache.erase(key);
    return screen;
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::ScreenByPolicy(const std::string& key, CachePolicy policy,
                                                         const MakeScreen& make,
                                                         bool& instantiated) {
    instantiated = false;
    // Without a GUI nothing is made, and the cache (kept from an earlier engine) is not asked.
    if (!KXGUI::GetInstance()) return nullptr;
    std::shared_ptr<KXGUIScreen> screen;
    switch (policy) {
        case CachePolicy::Fresh:
            instantiated = true;
            return make();
        case CachePolicy::Optional:
            screen = OptionalCacheScreen(key, make, instantiated);
            break;
        case CachePolicy::Always:
            screen = CacheScreen(key, make, instantiated);
            break;
    }
    if (screen && !instantiated) screen->SetActive(true);
    return screen;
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

KXGUIScreen* KXUIBuilder::PeekTopScreen() {
    KXGUI* gui = KXGUI::GetInstance();
    return gui ? gui->PeekGUIScreen() : nullptr;
}

// Asked of the toolkit each time rather than kept: a view kept by a static would outlive the
// engine that made it.
GUIMainView* KXUIBuilder::MainView() { return GUIMainView::GetInstance(); }

// --- Templates, back key, HUD --------------------------------------------------------------

std::shared_ptr<KXGUIElement> KXUIBuilder::InstantiateElement(const std::string& path) {
    if (!KXGUI::GetInstance()) return nullptr;
    std::shared_ptr<KXGUIElement> element = KXGUI::InstantiateTemplate(path);
    if (!element) LogMissingTemplate(path);
    return element;
}

void KXUIBuilder::LogMissingTemplate(const std::string& path) {
    // Without a GUI nothing is made and nothing is missing.
    if (KXGUI::GetCurrentInstance()) MVUtils::ErrorLog("Screen template missing: " + path);
}

KXUIBuilder::BackAction KXUIBuilder::RegisterBackKey(KXGUIScreen* owner, Handler handler) {
    // An empty handler would throw when the key is pressed; the key then stays as it was.
    if (!handler) return nullptr;
    auto action = std::make_shared<const std::function<void()>>(std::move(handler));
    AndroidBack::getInstance()->push(action, owner);
    return action;
}

void KXUIBuilder::TurnHudOff(Session* session) {
    if (session == nullptr) return;
    Value posted = session->CheckAsyncRequest("standard_screen");
    if (posted.Kind() == ValueKind::Null) return;
    if (auto hud = posted.AsObject<KXGUIStandardScreen>()) hud->EnableUI(false);
    session->AddAsyncResponse("standard_screen", posted);
}

// --- Input ---------------------------------------------------------------------------------

KXUIBuilder::GuiEventHandler KXUIBuilder::UpdateGuiEventHandler(Session* session,
                                                                GuiEventHandler guiEventHandler) {
    if (session == nullptr) return nullptr;
    GUIMainView* view = GUIMainView::GetInstance();
    if (view == nullptr) return nullptr;
    using Final = EventDispatcher<Quen::ZNEvent&>;
    Final::Chain previous = view->FinalEventListener.GetListener();
    GuiEventHandler forwarder;
    if (previous && previous.Items() == sBinding.listeners) {
        // Our own binding: its camera listener is not carried over, only its mode handler.
        if (sBinding.handler)
            forwarder = [handler = sBinding.handler, owner = sBinding.session](
                            KXGUIEvent& e, Session*) { handler(e, owner); };
    } else if (previous) {
        forwarder = [previous](KXGUIEvent& e, Session*) { previous(e); };
    }
    if (!forwarder) forwarder = [](KXGUIEvent&, Session*) {};
    view->ClearFinalEventListener();
    // Keyed by the session: a later call replaces these two, never adds a third.
    view->FinalEventListener.AddListener(Final::ListenerType::Keyed(
        session,
        [session](Quen::ZNEvent& evt) {
            KXGUIEvent copy(&evt);
            CameraEventHandler(copy, session);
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
    sBinding = {view->FinalEventListener.GetListener().Items(), std::move(guiEventHandler),
                session};
    return forwarder;
}

void KXUIBuilder::CameraEventHandler(KXGUIEvent& event, Session* session) {
    if (session == nullptr) return;
    if (CameraEventService* camera = ServiceRegistry<CameraEventService>::Installed())
        camera->HandleGuiEvent(*session, event);
}

// --- Screens -------------------------------------------------------------------------------

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushScratchLayer(Session* session) {
    if (!KXGUI::GetInstance()) return nullptr;
    std::shared_ptr<KXGUIScreen> screen = KXGUIScreen::Create(nullptr, session);
    PushScreen(screen.get());
    return screen;
}

std::shared_ptr<KXGUIScreen> KXUIBuilder::MakeAndPushEmptyUI(Session* session,
                                                             GuiEventHandler guiEventHandler) {
    if (!KXGUI::GetInstance()) return nullptr;
    std::shared_ptr<KXGUIScreen> screen = KXGUIScreen::Create(nullptr, session);
    UpdateGuiEventHandler(session, std::move(guiEventHandler));
    PushScreen(screen.get());
    return screen;
}

std::shared_ptr<KXGUIActivityIndicator> KXUIBuilder::MakeActivityIndicator(KXGUIElement* parent) {
    std::shared_ptr<KXGUIActivityIndicator> indicator =
        InstantiateScreen<KXGUIActivityIndicator>(kActivityIndicator);
    if (!indicator) return nullptr;
    indicator->SetParent(parent);
    if (platform::Transform* node = indicator->tform()) node->SetLocalPosition({0.0f, 0.0f, 24.0f});
    indicator->InitActivityIndicator();
    // The slotted and tabbed dialogs start and stop their busy indicator by this tag; untagged,
    // it was never stopped and its caption stayed over the loaded slots.
    indicator->SetSessionActionId("ActivityIndicator");
    // The icon and text children keep their renderers; they show once a load starts it.
    indicator->SetVisible(false);
    if (indicator->icon) indicator->icon->SetActive(false);
    if (indicator->text) indicator->text->SetActive(false);
    return indicator;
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
    // The message broke into lines at the template's text size: set up again, it breaks at the
    // error's own, so a text that fits once scaled stays one line.
    dialog->SetUp(title, message, okButtonLabel, withCancel ? cancelButtonLabel : std::nullopt, {},
                  "");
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
