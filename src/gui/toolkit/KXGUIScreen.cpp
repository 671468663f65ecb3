/*
 * Carries a screen from creation through its per-frame callback to closing. Create builds the
 * scene object and passes the parent and session to Initialize, while Awake parents the screen
 * afresh and prepares its touch background. Update hands the session to the listeners, and Close
 * deactivates the screen before destroying its object. The session pointer is not owned and may be
 * null.
 */
#include "gui/toolkit/KXGUIScreen.h"

#include "foundation/ServiceRegistry.h"
#include "gui/toolkit/DialogLogService.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIAcceptUI.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ObjectTemplate.h"

namespace town {

using platform::Vector3;

namespace {

const char* const kTouchableBackground = "Prefabs/GUI/Widgets/TouchableBackground";

}  // namespace

// Each name is looked up before it is registered, so calling this again leaves existing
// registrations as they are.
void KXGUIScreen::RegisterComponentTypes() {
    using platform::ComponentRegistry;
    if (!ComponentRegistry::Find("KXGUIScreen"))
        ComponentRegistry::Register<KXGUIScreen>("KXGUIScreen").Inherit<KXGUIElement>();
    if (!ComponentRegistry::Find("KXGUIAcceptUI"))
        ComponentRegistry::Register<KXGUIAcceptUI>("KXGUIAcceptUI").Inherit<KXGUIElement>();
    if (!ComponentRegistry::Find("KXGUIModalDialog"))
        ComponentRegistry::Register<KXGUIModalDialog>("KXGUIModalDialog")
            .Inherit<KXGUIElement>()
            .Field("rewardWidgetTemplate", &KXGUIModalDialog::rewardWidgetTemplate);
}

std::shared_ptr<KXGUIScreen> KXGUIScreen::Create(KXGUIElement* parent, Session* session) {
    auto object = platform::SceneObject::Create("KXGUIScreen_" + std::to_string(InstanceID()));
    auto screen = object->AddComponent<KXGUIScreen>();
    screen->Initialize(parent, session);
    return screen;
}

void KXGUIScreen::Initialize(KXGUIElement* parent, Session* value) {
    session = value;
    dynamicLabels.clear();
    dynamicMeters.clear();
    dynamicProperties.clear();
    SetTransformParent(parent);
    // Resets the depth as well as x and y, unlike Awake, which keeps the z the object already had.
    if (platform::Transform* node = tform()) node->SetLocalPosition(Vector3());
}

void KXGUIScreen::Awake() {
    SetParent(nullptr);
    platform::Transform* node = tform();
    if (node) node->SetLocalPosition(Vector3(0.0f, 0.0f, node->localPosition().z));
    dynamicLabels.clear();
    dynamicMeters.clear();
    dynamicProperties.clear();
    // Only screens with a "touch_mask" child get the background. With a far clip of 1000 the
    // background sits at local z 1005 and the mask at 999.9; with no main view or camera the far
    // clip counts as 0, giving 5 and -0.1.
    if (std::shared_ptr<KXGUIElement> mask = FindChild("touch_mask")) {
        GUIMainView* main = GUIMainView::GetInstance();
        platform::Camera* camera = main ? main->Cam() : nullptr;
        const float farClip = camera ? camera->farClipPlane : 0.0f;
        if (std::shared_ptr<KXGUIElement> background =
                KXGUI::InstantiateTemplate(kTouchableBackground)) {
            background->sceneObject()->SetName("TouchableBackground");
            background->SetParent(this);
            background->tform()->SetLocalPosition(Vector3(0.0f, 0.0f, farClip + 5.0f));
        }
        // The farthest depth the camera still draws.
        platform::Transform* maskNode = mask->tform();
        Vector3 local = maskNode->localPosition();
        maskNode->SetLocalPosition(Vector3(local.x, local.y, farClip - 0.1f));
    }
    KXGUIElement::Awake();
}

// The order matters: the flag is dropped and the screen deactivated while its object still exists,
// and destruction comes last.
void KXGUIScreen::Close() {
    SetUsedInSessionAction(false);
    Deactivate();
    if (platform::SceneObject* object = sceneObject()) platform::SceneObject::Destroy(object);
}

void KXGUIScreen::Deactivate() {
    if (GUIMainView* main = GUIMainView::GetInstance()) {
        if (ZNTextureLibrary* library = main->Library()) library->bShowingDialog = false;
    }
    MuteButtons(false);
    // The dialog flag and the button mute are reset even when the screen is already inactive; only
    // SetActive is skipped then.
    if (IsActive()) SetActive(false);
}

void KXGUIScreen::Update() { UpdateCallback.FireEvent(this, session); }

// The timer restarts even for a null button. Attaching a second button restarts it too, so both
// then log the time since the later call. The handler reads the session at the click, so one set
// after attaching is still used, and it holds a raw this, so the screen must outlive the button's
// clicks.
void KXGUIScreen::AttachAnalyticsToButton(const std::string& buttonName, KXGUIButton* button) {
    StartTimer();
    if (!button) return;
    button->AddClickEvent([this, buttonName] {
        DialogLogService* logs = ServiceRegistry<DialogLogService>::Installed();
        if (session && logs) logs->LogDialog(*session, ClassName(), buttonName, ElapsedTime());
    });
}

// Cuts after the last "::", so "town::KXGUIScreen" becomes "KXGUIScreen"; a name with no namespace
// is returned whole.
std::string KXGUIScreen::ClassName() const {
    std::string type = TypeName();
    const size_t colons = type.rfind("::");
    return colons == std::string::npos ? type : type.substr(colons + 2);
}

std::string KXGUIScreen::ToString() const { return name() + " (" + ClassName() + ")"; }

}  // namespace town
