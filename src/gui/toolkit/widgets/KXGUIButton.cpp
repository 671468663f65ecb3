/*
 * Adds tap handling to a GUI image by managing the listeners on the tap button's TapEvent and
 * switching the touch body. The body and tap button are held weakly and looked up again when the
 * reference is empty, so the button works whether they were found in Awake, bound in code or added
 * later. Adding a listener also tries to add the quest and analytics hooks, which pass through the
 * same AddClickEvent. The enabled and muted flags meet in SwitchBody, which has to run after
 * either changes.
 */
#include "gui/toolkit/widgets/KXGUIButton.h"

#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ZN2DBody.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"

namespace town {

namespace {

// Keys of the two hooks among the button's keyed listeners; callables get keys from 0 up.
constexpr int kQuestHookKey = -1;
constexpr int kAnalyticsHookKey = -2;

}  // namespace

void KXGUIButton::Awake() {
    if (platform::SceneObject* object = sceneObject()) {
        button_ = object->GetComponent<TapButton>();
        body_ = object->GetComponent<ZN2DBody>();
    }
    KXGUIImage::Awake();
}

ZN2DBody* KXGUIButton::body() {
    std::shared_ptr<ZN2DBody> touch = body_.lock();
    if (!touch) {
        if (platform::SceneObject* object = sceneObject()) touch = object->GetComponent<ZN2DBody>();
        body_ = touch;
    }
    // The local shared pointer ends here, so the result is valid only while something else owns
    // the component; callers use it at once and do not store it. A missing body is looked up again
    // on each call.
    return touch.get();
}

TapButton* KXGUIButton::button() {
    std::shared_ptr<TapButton> tap = button_.lock();
    if (!tap) {
        if (platform::SceneObject* object = sceneObject()) tap = object->GetComponent<TapButton>();
        button_ = tap;
    }
    return tap.get();
}

void KXGUIButton::BindBodyAndButton(const std::shared_ptr<ZN2DBody>& touch,
                                    const std::shared_ptr<TapButton>& tap) {
    body_ = touch;
    button_ = tap;
    // Applies the current flags at once, since the button may have been disabled or muted before
    // this body was bound.
    SwitchBody();
}

void KXGUIButton::AddClickEvent(const ClickListener& listener) {
    TapButton* tap = button();
    if (!tap) {
        MVUtils::WarningLog(Value("KXGUIButton '" + name() + "' has no TapButton; click ignored"));
        return;
    }
    // The listener joins before the hooks, so on a tagged button in a live game the first one
    // added runs before the quest hook, and the analytics hook comes third.
    tap->TapEvent.AddListener(listener);
    AddQuestConditionToButton();
    AddAnalyticsToButton();
}

KXGUIButton::ClickListener KXGUIButton::AddClickEvent(ClickAction action) {
    // Each call takes a new key, so adding the same callable twice gives two listeners that are
    // removed separately. ClearClickEvents does not reset the counter, so a listener kept from
    // before a clear cannot match a newer one.
    ClickListener listener = ClickListener::Keyed(this, std::move(action), nextActionKey_++);
    AddClickEvent(listener);
    return listener;
}

void KXGUIButton::RemoveClickEvent(const ClickListener& listener) {
    if (TapButton* tap = button()) tap->TapEvent.RemoveListener(listener);
}

void KXGUIButton::ClearClickEvents() {
    TapButton* tap = button();
    if (!tap) return;
    tap->TapEvent.ClearListeners();
    QuestConditionAction = ClickListener();
    AnalyticsAction = ClickListener();
}

std::vector<KXGUIButton::ClickListener> KXGUIButton::ClickEvents() const {
    // The const is cast away because button() may refresh its cached weak reference.
    auto* self = const_cast<KXGUIButton*>(this);
    TapButton* tap = self->button();
    return tap ? tap->TapEvent.GetInvocationList() : std::vector<ClickListener>();
}

void KXGUIButton::MockClick() {
    if (TapButton* tap = button()) tap->TapEvent.FireEvent();
}

void KXGUIButton::AddQuestConditionToButton() {
    if (!QuestConditionAction.IsAbsent() || !button() || !sceneObject()) return;
    // Without a live session the hook stays absent, so the next AddClickEvent tries again.
    if (!LiveSession()) return;
    // The button stores this listener itself, so a strong capture would make a cycle that keeps
    // the button alive. The session is looked up anew on each tap, and a tap after the game has
    // gone records nothing.
    std::weak_ptr<platform::Component> self = weak_from_this();
    QuestConditionAction = ClickListener::Keyed(
        this,
        [self] {
            auto alive = std::static_pointer_cast<KXGUIButton>(self.lock());
            if (!alive || !alive->sceneObject()) return;
            Session* current = alive->LiveSession();
            if (current && Hooks::RecordButtonTap) Hooks::RecordButtonTap(*current, alive->name());
        },
        kQuestHookKey);
    // This re-enters AddQuestConditionToButton, which returns only because QuestConditionAction is
    // already set; adding first and storing afterwards would recurse without end.
    AddClickEvent(QuestConditionAction);
}

void KXGUIButton::AddAnalyticsToButton() {
    // A tag set after the first listener still works: the hook is added by the next AddClickEvent
    // or by a direct call.
    if (!AnalyticsAction.IsAbsent() || analyticsTag.empty() || !button() || !sceneObject()) return;
    if (!LiveSession()) return;
    std::weak_ptr<platform::Component> self = weak_from_this();
    AnalyticsAction = ClickListener::Keyed(
        this,
        [self] {
            auto alive = std::static_pointer_cast<KXGUIButton>(self.lock());
            Session* current = alive ? alive->LiveSession() : nullptr;
            if (current && Hooks::LogUIInteraction)
                Hooks::LogUIInteraction(*current, alive->analyticsTag, "button", "tap");
        },
        kAnalyticsHookKey);
    AddClickEvent(AnalyticsAction);
}

void KXGUIButton::RemoveQuestConditionFromButton() {
    if (QuestConditionAction.IsAbsent()) return;
    RemoveClickEvent(QuestConditionAction);
    // Cleared after the removal, which needs the stored listener. An absent hook can be added
    // again, so the next AddClickEvent in a live game brings it back.
    QuestConditionAction = ClickListener();
}

void KXGUIButton::RemoveAnalyticsFromButton() {
    if (AnalyticsAction.IsAbsent()) return;
    RemoveClickEvent(AnalyticsAction);
    AnalyticsAction = ClickListener();
}

Session* KXGUIButton::EnclosingSession() {
    platform::SceneObject* object = sceneObject();
    std::shared_ptr<KXGUIScreen> screen =
        object ? object->GetComponentInParent<KXGUIScreen>() : nullptr;
    return screen ? screen->session : nullptr;
}

Session* KXGUIButton::LiveSession() {
    Session* session = EnclosingSession();
    // HasLiveGame is a callable that may be unset; then no session counts as live and neither hook
    // is added.
    if (!session || !Hooks::HasLiveGame || !Hooks::HasLiveGame(*session)) return nullptr;
    return session;
}

platform::Vector2 KXGUIButton::ResetSize() {
    ZNSprite* picture = sprite();
    return picture ? picture->ResetSize() : platform::Vector2();
}

void KXGUIButton::SetButtonEnabled(bool value) {
    collisions = value;
    SwitchBody();
}

void KXGUIButton::SetMuted(bool value) {
    // Returns before the base class too, so the muted flag itself stays unchanged, not just the
    // touch body.
    if (unmutable) return;
    KXGUIImage::SetMuted(value);
    SwitchBody();
}

void KXGUIButton::SwitchBody() {
    // Worked out from both flags each time, so unmuting a disabled button leaves its body off.
    if (ZN2DBody* touch = body()) touch->SetEnabled(collisions && !Muted());
}

}  // namespace town
