/*
 * Keeps slot elements alive only where a scrolling list needs them. A scroll event reaches
 * UpdateSlotVisibility, which starts ShowSlotsAsNeeded; that turns the marker position into an
 * index span, makes the missing slots with CreateSlot and hands others back with ReleaseSlot. The
 * region's createSlotActions define how many slots there are and fill each one, while slotRefs
 * records which index has a live slot. A screen brackets its data loading with
 * PreLoadRegionContentInfo and PostLoadRegionContentInfo. Searches for a slot by name wait on
 * SlotReadyEvent, which CreateSlot fires.
 */
#include "gui/toolkit/widgets/KXGUISlottedScrollableDialog.h"

#include <algorithm>
#include <cmath>

#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr const char* kActivityIndicator = "ActivityIndicator";
// Keys of the dialog's own listeners.
constexpr int kResetScrollingKey = 0;

// Start and OnDestroy both build their listener here, so the removal names the same object and
// method as the registration.
EventDispatcher<>::ListenerType VisibilityListener(KXGUISlottedScrollableDialog* dialog) {
    return EventDispatcher<>::ListenerType::Of(dialog,
                                               &KXGUISlottedScrollableDialog::UpdateSlotVisibility);
}

}  // namespace

void KXGUISlottedScrollableDialog::SetManagers(Session* value) {
    session = value;
    const GUISessionHooks::Managers managers = GUISessionHooks::ManagersOfSession(value);
    KXGUIScrollableDialog::SetManagers(managers.entityMgr, managers.resourceMgr,
                                       managers.soundEffectMgr, managers.costumeMgr);
}

// By default no slot is kept; -1 can't clash with a slot, as indexes start at 0.
int32_t KXGUISlottedScrollableDialog::CheckOffscreenSelectedSlot(int32_t /*visibleStart*/,
                                                                 int32_t /*visibleEnd*/) {
    return -1;
}

void KXGUISlottedScrollableDialog::OnSlotsVisible() {
    if (session) GUISessionHooks::RequestGuidanceProcess(*session);
}

void KXGUISlottedScrollableDialog::Start() {
    if (region) region->ScrollEvent.AddListener(VisibilityListener(this));
    KXGUIScrollableDialog::Start();
}

void KXGUISlottedScrollableDialog::OnDisable() {
    // The queued reset captures this dialog, so it is withdrawn under the same key that
    // ResetScrolling used.
    if (GUIView* view = View())
        view->RemoveRefreshEvent(RefreshQueue::Callback::Key(this, kResetScrollingKey));
    KXGUIScrollableDialog::OnDisable();
}

// --- Loading slot data -------------------------------------------------------------------

KXGUIActivityIndicator* KXGUISlottedScrollableDialog::ActivityIndicator() {
    // Null when the child is missing or is of another type; the callers then go on without an
    // indicator.
    return dynamic_cast<KXGUIActivityIndicator*>(
        FindChildSessionActionId(kActivityIndicator, false).get());
}

void KXGUISlottedScrollableDialog::PreLoadRegionContentInfo() {
    if (KXGUIActivityIndicator* indicator = ActivityIndicator())
        indicator->StartActivityIndicator();
    // While this is set, UpdateSlotVisibility doesn't stop routines, so scrolling can't cut off
    // the loading. The loading routine must start after this method, because StopAllRoutines below
    // ends those already running on the dialog.
    mustWaitForInfoToLoad = true;
    StopAllRoutines();
}

void KXGUISlottedScrollableDialog::PostLoadRegionContentInfo(int32_t slotCount, Vector3 scrollPos) {
    if (KXGUIActivityIndicator* indicator = ActivityIndicator()) indicator->StopActivityIndicator();
    mustWaitForInfoToLoad = false;
    // This only queues the reset, so OnSafeToClose listeners must not count on the new scroll
    // range being in place.
    ResetScrolling(slotCount, scrollPos);
    OnSafeToClose.FireEvent();
}

void KXGUISlottedScrollableDialog::ResetScrolling(int32_t slotCount, Vector3 scrollPos) {
    // The size is worked out now and copied into the callback, so the refresh uses the slot count
    // given here even if the slots change before it runs.
    const platform::Rect size = CalculateScrollRegionSize(slotCount);
    GUIView* view = View();
    if (!view) return;
    view->AddRefreshEvent(RefreshQueue::Callback::Keyed(
        this,
        [this, size, scrollPos] {
            // Checked again here because the callback runs later than the call that queued it.
            if (!region) return;
            region->ResetScroll(size);
            // Zero stands for the start, which is MinScroll and need not be zero itself. Otherwise
            // squared lengths are compared, so the cap works in either direction: with a MaxScroll
            // of (-5, 0, 0), a request for (-8, 0, 0) gives 64 > 25 and stops at the end.
            if (scrollPos == Vector3::zero) {
                region->SetScroll(region->MinScroll());
            } else if (scrollPos.sqrMagnitude() > region->MaxScroll().sqrMagnitude()) {
                region->SetScroll(region->MaxScroll());
            } else {
                region->SetScroll(scrollPos);
            }
        },
        kResetScrollingKey));
}

platform::Rect KXGUISlottedScrollableDialog::CalculateScrollRegionSize(int32_t slotCount) {
    // The box starts as a point at slot 0, so a count of zero gives an empty rectangle there.
    platform::Bounds box(GetSlotOffset(0), Vector3::zero);
    const Vector2 slot = GetSlotSize();
    for (int32_t i = 0; i < slotCount; ++i) {
        // Both corners go in, since the offset alone would leave out the slot's own extent. Three
        // slots of 2 by 3 at x 0, 2 and 4 give a rectangle from 0 to 6 across and 0 to 3 up.
        const Vector3 offset = GetSlotOffset(i);
        box.Encapsulate(offset);
        box.Encapsulate(offset + Vector3(slot.x, slot.y, 0.0f));
    }
    return platform::Rect(box.min().x, box.min().y, box.size().x, box.size().y);
}

// --- Slots in and out of view ------------------------------------------------------------

int32_t KXGUISlottedScrollableDialog::SlotCount() const {
    return region ? static_cast<int32_t>(region->createSlotActions.size()) : 0;
}

int32_t KXGUISlottedScrollableDialog::LiveSlotCount() const {
    return static_cast<int32_t>(slotPool.ActiveSet().Count());
}

bool KXGUISlottedScrollableDialog::SlotWidthUsable() {
    const float width = GetSlotSize().x;
    if (width > 0.0f) return true;
    // The width is checked at each span calculation, so the flag keeps a bad width from filling
    // the log while scrolling.
    if (!slotWidthErrorLogged) {
        slotWidthErrorLogged = true;
        MVUtils::ErrorLog(Value(name() + ": slot width " + std::to_string(width) +
                                " is not positive; no slot is shown"));
    }
    return false;
}

KXGUISlottedScrollableDialog::Span KXGUISlottedScrollableDialog::VisibleSpan() {
    Span span;
    KXGUIElement* marker = region ? region->Marker() : nullptr;
    if (!marker || !region->region || !SlotWidthUsable()) return span;
    const int32_t total = SlotCount();
    const Vector2 window = region->region->size * 0.01f;
    // How far the content has moved: a marker that went from x 0 to -4.5 gives 4.5.
    const float startX = region->InitialMarkerPos().x - marker->tform()->localPosition().x;
    // One slot width more than the window, so the next slot exists before it scrolls in. With
    // slots 2 wide, a window of 8 and startX 4.5, endX is 14.5; if GetSlotIndex divides by the
    // width and rounds down, the span is 2 to 7.
    const float endX = startX + window.x + GetSlotSize().x;
    span.first = std::max(0, GetSlotIndex(Vector2(startX, 0.0f)));
    // Capped to the last slot action. With no slots this is at most -1, below first, so loops over
    // the span do nothing.
    span.last = std::min(total - 1, GetSlotIndex(Vector2(endX, window.y)));
    return span;
}

// Each scroll change starts a new pass. Stopping the earlier one keeps it from releasing slots by
// a span that is out of date.
void KXGUISlottedScrollableDialog::UpdateSlotVisibility() {
    // While slot data loads, its routine runs on beside this one.
    if (!mustWaitForInfoToLoad) StopAllRoutines();
    if (isActiveAndEnabled()) StartRoutine(ShowSlotsAsNeeded(this, true));
}

platform::Routine KXGUISlottedScrollableDialog::ShowSlotsAsNeeded(
    KXGUISlottedScrollableDialog* dialog, bool deferProcessing) {
    if (!dialog->region) {
        MVUtils::ErrorLog(Value("KXGUISlottedScrollableDialog.ShowSlotsAsNeeded - region is null"));
        co_return;
    }
    // The span's slots are made before the first wait, so they appear together; only the releases
    // are spread over frames.
    const Span span = dialog->VisibleSpan();
    for (int32_t i = span.first; i <= span.last; ++i) dialog->CreateSlot(i);
    const int32_t kept = dialog->CheckOffscreenSelectedSlot(span.first, span.last);
    // CreateSlot ignores an index that already has a slot, so the kept one may also lie in the
    // span.
    if (kept != -1) dialog->CreateSlot(kept);
    dialog->OnSlotsVisible();

    // The slots outside the span, lowest index first, at most one a frame when deferring. The
    // kept selected slot stays with the span.
    int32_t next = 0;
    while (true) {
        // Looked up afresh each round, because slotRefs can change during the wait and a held
        // iterator could become invalid. With span 4 to 7, kept 9 and slots 2 to 9, the rounds
        // take 2, 3 and 8.
        auto found = dialog->slotRefs.lower_bound(next);
        while (found != dialog->slotRefs.end() &&
               ((found->first >= span.first && found->first <= span.last) || found->first == kept))
            ++found;
        if (found == dialog->slotRefs.end()) break;
        const int32_t index = found->first;
        // Moved on before the whitelist check, so a slot that stays alive is passed over instead
        // of being found again forever.
        next = index + 1;
        KXGUI* gui = KXGUI::GetCurrentInstance();
        // A whitelisted slot stays although it is outside the span. An empty entry has nothing to
        // check and is just erased by ReleaseSlot.
        if (!found->second || !gui || !gui->CheckWhitelisted(found->second.get()))
            dialog->ReleaseSlot(index);
        if (deferProcessing) co_await platform::WaitForFrame{};
    }
}

void KXGUISlottedScrollableDialog::CreateSlot(int32_t index) {
    // SlotCount is 0 without a region, so this check also guards the use of region further down.
    if (index < 0 || index >= SlotCount()) return;
    auto existing = slotRefs.find(index);
    // A live slot is left as it is and not filled again; an empty entry gets a new slot.
    if (existing != slotRefs.end() && existing->second) return;
    SlotPtr slot = slotPool.Create([this] { return MakeSlot(); });
    if (!slot) return;
    region->createSlotActions[index](slot.get());
    if (platform::Transform* node = slot->tform()) node->SetLocalPosition(GetSlotOffset(index));
    // Fired after the slot action, because the waiting searches compare the slot's name and must
    // see it as the action left it. The slot is not yet entered in slotRefs, so listeners should
    // use the one they are passed.
    SlotReadyEvent.FireEvent(slot.get());
    slotRefs[index] = slot;
}

void KXGUISlottedScrollableDialog::ReleaseSlot(int32_t index) {
    auto found = slotRefs.find(index);
    if (found == slotRefs.end()) return;
    // This copy keeps the slot alive once its map entry is erased.
    SlotPtr slot = found->second;
    slotRefs.erase(found);
    if (!slot) return;
    DeactivateSlot(slot.get());
    slotPool.Release(slot);
}

std::vector<KXGUISlottedScrollableDialog::SlotPtr>
KXGUISlottedScrollableDialog::GetVisibleSrollListElements() {
    std::vector<SlotPtr> visible;
    GetVisibleSrollListElements(visible);
    return visible;
}

void KXGUISlottedScrollableDialog::GetVisibleSrollListElements(std::vector<SlotPtr>& visible) {
    visible.clear();
    KXGUIElement* marker = region ? region->Marker() : nullptr;
    if (!marker || !region->region || !SlotWidthUsable()) return;
    const Vector2 window = region->region->size * 0.01f;
    const float startX = region->InitialMarkerPos().x - marker->tform()->localPosition().x;
    // Moving the point by half a slot selects by the slot's middle. With width 2, window 8, startX
    // 4.5 and an index rounded down, p is 5.5: first is 2 and end is 6, so slots 2 to 5, with
    // middles at 5 to 11, are returned.
    const float p = startX + GetSlotSize().x * 0.5f;
    const int32_t first = std::max(0, GetSlotIndex(Vector2(p, 0.0f)));
    // Here the end is exclusive, unlike Span::last, so the cap is the count itself.
    const int32_t end = std::min(SlotCount(), GetSlotIndex(Vector2(p + window.x, window.y)));
    for (const auto& [index, slot] : slotRefs) {
        if (slot && index >= first && index < end) visible.push_back(slot);
    }
}

void KXGUISlottedScrollableDialog::DeactivateSlot(KXGUIScrollListElement* slot) {
    // A shared pointer can outlast the engine object it refers to, so a non-null slot may already
    // be destroyed.
    if (!slot || slot->IsDestroyed()) return;
    slot->sceneObject()->SetName("inactive");
    slot->SetSessionActionId(std::nullopt);
    slot->Deactivate();
}

void KXGUISlottedScrollableDialog::DestroySlot(KXGUIScrollListElement* slot) {
    if (!slot || slot->IsDestroyed()) return;
    GUIMainView* main = GUIMainView::CurrentInstance();
    // Must run before the object is destroyed, while its sprites can still be listed; inactive
    // children count too. Without a main view or library this step is skipped and the slot is
    // still destroyed.
    if (ZNTextureLibrary* library = main ? main->Library() : nullptr) {
        for (const auto& sprite :
             slot->sceneObject()->GetComponentsInChildren<ZNAtlasSprite>(true)) {
            if (!sprite->nonAtlasName.empty())
                library->incrementTextureDuplicates(sprite->nonAtlasName);
        }
    }
    OrvelGameResources::Destroy(slot->sceneObject()->shared_from_this());
}

// --- Guidance searches -------------------------------------------------------------------

std::shared_ptr<KXGUIElement>
KXGUISlottedScrollableDialog::FindDynamicSubElementInScrollRegionSessionActionId(
    const std::string& sessionActionId, bool assertOnNullScrollRegionSubComponents) {
    GUISubView* portal = region && region->region ? region->region->subView : nullptr;
    std::shared_ptr<KXGUIElement> content =
        portal ? portal->sceneObject()->GetComponentInChildren<KXGUIElement>(true) : nullptr;
    if (!content) {
        if (assertOnNullScrollRegionSubComponents)
            MVUtils::ErrorLog(Value(name() + ": the scroll region has no content to search for " +
                                    sessionActionId));
        return nullptr;
    }
    return content->FindChild(sessionActionId);
}

void KXGUISlottedScrollableDialog::FindDynamicSubElementInScrollRegionSessionActionIdAsync(
    const std::string& sessionActionId, FoundCallback foundCallback) {
    // Each search listens under its own key, so it can remove itself alone.
    static int nextSearchKey = 1;
    const int key = nextSearchKey++;
    auto listener = std::make_shared<EventDispatcher<KXGUIElement*>::ListenerType>();
    *listener = EventDispatcher<KXGUIElement*>::ListenerType::Keyed(
        this,
        [this, sessionActionId, foundCallback, key](KXGUIElement* slot) {
            if (!slot || slot->name() != sessionActionId) return;
            // Removed before the callback runs, so slots made from inside foundCallback don't
            // trigger this search again.
            SlotReadyEvent.RemoveListener(
                EventDispatcher<KXGUIElement*>::ListenerType::Key(this, key));
            if (foundCallback) foundCallback(slot);
        },
        key);
    // Added before the CreateSlot call below, which fires SlotReadyEvent at once; a later
    // registration would miss that slot.
    SlotReadyEvent.AddListener(*listener);
    if (region && region->isReady) {
        if (auto found =
                FindDynamicSubElementInScrollRegionSessionActionId(sessionActionId, false)) {
            (*listener)(found.get());
            return;
        }
    }
    sessionActionIdSearchRequests.insert(sessionActionId);
    auto known = sessionActionSlotMap.find(sessionActionId);
    // The recorded index is used only while it is within the current slot actions. An id without
    // one stays pending, and the listener answers when a slot of that name is made.
    if (known != sessionActionSlotMap.end() && known->second < SlotCount())
        CreateSlot(known->second);
}

// --- Clearing and closing ----------------------------------------------------------------

void KXGUISlottedScrollableDialog::ClearCachedSlotInfos() {
    // The pool and slotRefs are emptied together: a leftover entry would make CreateSlot take a
    // pooled slot for a live one. Listeners on SlotReadyEvent are not dropped here;
    // ShowScrollRegion and Deactivate clear them first.
    slotPool.Clear([](const SlotPtr& slot) { DeactivateSlot(slot.get()); });
    slotRefs.clear();
    sessionActionSlotMap.clear();
    sessionActionIdSearchRequests.clear();
}

void KXGUISlottedScrollableDialog::ShowScrollRegion(bool visible) {
    if (!visible) {
        // Without slot actions SlotCount is 0, so CreateSlot refuses new slots from here on.
        // Routines stop before the slots are cleared, so no waiting pass resumes with an old span.
        if (region) region->ClearSlotActions();
        SlotReadyEvent.ClearListeners();
        StopAllRoutines();
        ClearCachedSlotInfos();
    }
    KXGUIScrollableDialog::ShowScrollRegion(visible);
}

void KXGUISlottedScrollableDialog::Deactivate() {
    if (region) region->ClearSlotActions();
    SlotReadyEvent.ClearListeners();
    StopAllRoutines();
    ClearCachedSlotInfos();
    KXGUIScrollableDialog::Deactivate();
}

void KXGUISlottedScrollableDialog::OnDestroy() {
    // The region may be destroyed before the dialog, in which case there is no listener to take
    // off.
    if (region && !region->IsDestroyed())
        region->ScrollEvent.RemoveListener(VisibilityListener(this));
    // Slots still in use only turn inactive: they are destroyed next, and going back under the
    // main view could make a new one while the whole scene is being torn down.
    slotPool.Clear([](const SlotPtr& slot) {
        if (slot && !slot->IsDestroyed()) slot->SetActive(false);
    });
    slotPool.Purge([](const SlotPtr& slot) { DestroySlot(slot.get()); });
    slotRefs.clear();
    KXGUIScrollableDialog::OnDestroy();
}

}  // namespace town
