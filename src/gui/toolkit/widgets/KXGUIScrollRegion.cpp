/*
 * Turns touch events into movement of a marker that carries the scrolled content. MatchAndRegister
 * leads to Register, which fixes the marker's start; ResetScroll then derives the travel from it,
 * so it has to run after registration. Drags go from ScrollHandler through DragStep, and coasting
 * from Update, into DeltaScroll, which clamps, updates the bar and calls SetScroll. Two counters
 * link the handler to Update: movedSemaphore holds coasting back after a drag step, and
 * touchedSemaphore drops a touch that has gone quiet.
 */
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"

#include <algorithm>
#include <string>

#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/ZN2DBody.h"
#include "gui/toolkit/widgets/KXGUIScrollBar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

namespace {

// Gives 0 without an engine, which the hover test in Update (timer above 0) treats as no timer.
float RealtimeSinceStartup() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->realtimeSinceStartup()) : 0.0f;
}

// Adding and removing must name the same object and method, so both build their listener here.
Quen::ZNEventDispatcher::ListenerType HandlerOf(KXGUIScrollRegion* region) {
    return Quen::ZNEventDispatcher::ListenerType::Of(region, &KXGUIScrollRegion::ScrollHandler);
}

}  // namespace

void KXGUIScrollRegion::Awake() {
    if (platform::SceneObject* object = sceneObject()) {
        if (auto library = object->GetComponent<ScrollRegion>()) region = library.get();
    }
    if (region) region->ScrollEvent.AddListener(HandlerOf(this));
    if (scrollBar) scrollBar->scrollDirection = scrollDirection;
    momentum = Momentum(MOMENTUM_POSITIONS);
    scrollMoved = false;
    moving = false;
    movingHoverTimer = -1.0f;
    KXGUIElement::Awake();
}

void KXGUIScrollRegion::OnDestroy() {
    // The library region sits on the same object and may have been destroyed first, so it is
    // checked before it is used.
    if (region && !region->IsDestroyed()) region->ScrollEvent.RemoveListener(HandlerOf(this));
    region = nullptr;
    KXGUIElement::OnDestroy();
}

void KXGUIScrollRegion::MatchAndRegister() {
    if (!region) return;
    // The portal is fitted before the listener is added, because Register may run within
    // AddListener if the library region is ready already.
    region->MatchSubView();
    region->ReadyEvent.AddListener(
        ReadyEventDispatcher::ListenerType::Of(this, &KXGUIScrollRegion::Register));
}

void KXGUIScrollRegion::Register() {
    if (!region || !region->subView) return;
    GUIView* view = View();
    const Vector3 at = WorldPosition();
    // The position goes from this view's world space to the screen and from there into the
    // portal's world space, so the marker appears where the region is on screen.
    const Vector3 screen = view ? view->WorldToScreen(at) : at;
    initialMarkerPos = region->ScreenToWorld(Vector2(screen.x, screen.y));
    const float viewDepth = view && view->transform() ? view->transform()->position().z : 0.0f;
    // Carries over the region's depth relative to its own view, which the trip through screen
    // coordinates does not supply.
    initialMarkerPos.z += at.z - viewDepth;

    // The marker is made once; a later Register only moves it and fires the event again.
    if (!subViewMarker) {
        subViewMarker = KXGUIElement::Create();
        platform::SceneObject* marker = subViewMarker->sceneObject();
        marker->SetName(name() + "_marker_" + std::to_string(region->GetInstanceID()));
        platform::SceneObject* portal = region->subView->sceneObject();
        marker->SetParent(portal);
        marker->SetLayer(portal->layer());
    }
    if (anchorPosition == TOP_LEFT) initialMarkerPos.y += region->size.y * DRAG_FACTOR;
    subViewMarker->SetWorldPosition(initialMarkerPos);
    subViewMarker->MuteButtons(Muted());
    isReady = true;
    ReadyEvent.FireEvent();
}

void KXGUIScrollRegion::ResetScroll(platform::Rect scrollSize) {
    moving = false;
    movingHoverTimer = -1.0f;
    // Equal limits mean no travel; they stay so for content that fits the window.
    minScroll = maxScroll = initialMarkerPos;
    if (scrollBar && scrollSize.width == 0.0f && scrollSize.height == 0.0f) {
        scrollBar->SetThumbSize(1.0f);
        scrollBar->Reset();
        return;
    }
    const platform::Rect window = GetWorldRect();
    contentRect = scrollSize;
    float fraction = 1.0f;
    if (scrollDirection == VERTICAL) {
        if (scrollSize.height > window.height) {
            // Content 10 high in a window of 4 lets the marker rise by 6, and the thumb gets 4 /
            // 10 = 0.4 of the track.
            maxScroll = Vector3(minScroll.x, initialMarkerPos.y + scrollSize.height - window.height,
                                minScroll.z);
            fraction = std::clamp(window.height / scrollSize.height, 0.0f, 1.0f);
        }
    } else if (scrollSize.width > window.width) {
        // Horizontal content moves left to show its far end, so maxScroll.x lies below
        // minScroll.x.
        maxScroll = Vector3(initialMarkerPos.x - (scrollSize.width - window.width), minScroll.y,
                            minScroll.z);
        fraction = std::clamp(window.width / scrollSize.width, 0.0f, 1.0f);
    }
    if (scrollBar) {
        scrollBar->SetThumbSize(fraction);
        scrollBar->Reset();
    }
    if (GUIView* view = View()) {
        view->AddRefreshEvent(RefreshQueue::Callback::Of(static_cast<KXGUIElement*>(this),
                                                         &KXGUIElement::ReregisterColliders));
    }
}

void KXGUIScrollRegion::ResetScroll() {
    if (!createSlotActions.empty()) {
        ResetScroll(boundingRect);
        return;
    }
    const platform::Bounds bounds = GetTotalBounds();
    ResetScroll(platform::Rect(bounds.min().x, bounds.min().y, bounds.size().x, bounds.size().y));
}

void KXGUIScrollRegion::ResetToMinScroll() {
    moving = false;
    movingHoverTimer = -1.0f;
    SetScroll(minScroll);
}

Vector3 KXGUIScrollRegion::ClampPosition(Vector3 pos) const {
    // The limits are ordered first, as the horizontal maximum is the smaller number: with min 0
    // and max -6 the range is -6..0, and x = 1 becomes 0. z passes through unclamped.
    pos.x =
        std::clamp(pos.x, std::min(minScroll.x, maxScroll.x), std::max(minScroll.x, maxScroll.x));
    pos.y =
        std::clamp(pos.y, std::min(minScroll.y, maxScroll.y), std::max(minScroll.y, maxScroll.y));
    return pos;
}

void KXGUIScrollRegion::SetScroll(Vector3 pos) {
    if (!subViewMarker) return;
    const Vector3 before = subViewMarker->WorldPosition();
    subViewMarker->SetWorldPosition(pos);
    // Touch bodies under the marker are matched to their transforms by hand, so that touches hit
    // the content where it is now drawn.
    if (platform::SceneObject* marker = subViewMarker->sceneObject()) {
        for (const auto& body : marker->GetComponentsInChildren<ZN2DBody>(false))
            body->MatchTransform3D();
    }
    if (before != pos) scrollMoved = true;
    ScrollEvent.FireEvent();
}

bool KXGUIScrollRegion::DeltaScroll(Vector3 delta) {
    // Moves of 0.001 units or less are dropped.
    if (delta.sqrMagnitude() <= 1e-6f || !subViewMarker) return false;
    const Vector3 p = subViewMarker->WorldPosition();
    Vector3 next;
    float thumb = 0.0f;
    // An empty content rectangle has no scale for the bar: it stays at its start.
    if (scrollDirection == HORIZONTAL) {
        next = ClampPosition(Vector3(p.x + delta.x, p.y, p.z - delta.z));
        // With content 10 wide in a window of 4, a marker 3 left of its start gives 0.3. At full
        // travel it gives 0.6, which with a thumb of 0.4 just reaches the track's end.
        if (contentRect.width != 0.0f) thumb = (initialMarkerPos.x - next.x) / contentRect.width;
    } else {
        // delta.y counts downwards; DragStep and Update both negate their y to suit this.
        next = ClampPosition(Vector3(p.x, p.y - delta.y, p.z - delta.z));
        if (contentRect.height != 0.0f) thumb = (next.y - initialMarkerPos.y) / contentRect.height;
    }
    if (next == p) return false;
    // The bar moves before SetScroll fires ScrollEvent, so listeners find it up to date.
    if (scrollBar) scrollBar->UpdateScroll(std::clamp(thumb, 0.0f, 1.0f));
    SetScroll(next);
    return true;
}

void KXGUIScrollRegion::DragStep(const Quen::ZNEvent& evt) {
    // The offset is measured from the touch's start and only the new part is applied: 30 pixels,
    // then 50, give steps of 0.3 and 0.2. lastDelta advances even when the content is clamped, so
    // reversing at a limit moves it at once. scrollScreenStart must be set.
    Vector2 drag = (evt.position - *scrollScreenStart) * DRAG_FACTOR;
    drag.y = -drag.y;
    const Vector2 step = drag - lastDelta;
    DeltaScroll(Vector3(step.x, step.y, 0.0f));
    momentum.CalculateSmoothVelocity();
    lastDelta = drag;
}

bool KXGUIScrollRegion::ScrollHandler(Quen::ZNEvent& evt) {
    touchedSemaphore = RESET_TOUCH_SEMAPHORE;
    switch (evt.type) {
        case Quen::ZNEvent::TOUCH_BEGIN:
            GUISessionHooks::Play(nullptr, "scrolling");
            scrollScreenStart = evt.position;
            lastDelta = Vector2();
            momentum.ClearTrackPositions();
            movingHoverTimer = -1.0f;
            // Cleared so that ScrollStopEvent reports only movement since this touch began.
            scrollMoved = false;
            break;
        case Quen::ZNEvent::TOUCH_MOVE: {
            // Update may have dropped the start of a finger that rested; the drag then resumes
            // from here without a jump.
            if (!scrollScreenStart) {
                scrollScreenStart = evt.position;
                lastDelta = Vector2();
            }
            DragStep(evt);
            // The next Update sees 1, skips coasting and lowers it to 0; the one after may coast.
            movedSemaphore = 1;
            moving = true;
            const Vector3 v = momentum.Velocity();
            if (v.x * v.x + v.y * v.y > 1e-8f) movingHoverTimer = RealtimeSinceStartup();
            break;
        }
        case Quen::ZNEvent::TOUCH_END:
        case Quen::ZNEvent::TOUCH_CANCEL:
            // moving stays as it was: a released drag coasts.
            if (scrollScreenStart) DragStep(evt);
            scrollScreenStart.reset();
            lastDelta = Vector2();
            movedSemaphore = 1;
            // Overrides the value set at the top, so WasRecentlyTouched is false right after a
            // release.
            touchedSemaphore = 0;
            movingHoverTimer = -1.0f;
            break;
        case Quen::ZNEvent::RESET:
            scrollScreenStart.reset();
            lastDelta = Vector2();
            movingHoverTimer = -1.0f;
            break;
        default:
            break;
    }
    return false;
}

void KXGUIScrollRegion::StopMoving() {
    moving = false;
    movingHoverTimer = -1.0f;
    // Fires before scrollMoved is cleared, and not at all if the content never moved.
    if (scrollMoved) ScrollStopEvent.FireEvent();
    scrollMoved = false;
}

void KXGUIScrollRegion::Update() {
    // Sampled before coasting, so the momentum sees the position left by the last drag or frame.
    if (subViewMarker) momentum.TrackForSmoothing(subViewMarker->WorldPosition());
    if (movedSemaphore < 1 && moving) {
        momentum.ApplyFriction(FRICTION);
        const Vector3 velocity = momentum.Velocity();
        const Vector3 step(velocity.x, -velocity.y, 0.0f);
        const float m = step.sqrMagnitude();
        // At rest once a step is at most 0.01 units and no finger is tracked. At 0.85 a frame, a
        // velocity of 0.1 gets there on the 15th frame.
        const bool settled = m <= 1e-4f && !scrollScreenStart;
        // Ends the movement under a finger that is still down, after half a second without
        // noticeable velocity.
        const bool hovering = m <= 1e-8f && movingHoverTimer > 0.0f &&
                              RealtimeSinceStartup() - movingHoverTimer > 0.5f;
        if (settled || hovering) {
            StopMoving();
        } else {
            DeltaScroll(step);
        }
    }
    // Both only matter above 0; they stop at -1 so that no count runs down for ever.
    movedSemaphore = std::max(movedSemaphore - 1, -1);
    // From 10, ten Updates count down to 0 and the eleventh drops the start, unless another event
    // sets it to 10 again.
    if (touchedSemaphore < 1) scrollScreenStart.reset();
    touchedSemaphore = std::max(touchedSemaphore - 1, -1);
}

void KXGUIScrollRegion::SetVisible(bool viz) {
    if (region) region->SetVisible(viz);
}

platform::Bounds KXGUIScrollRegion::GetTotalBounds() {
    return region ? region->GetTotalBounds() : platform::Bounds();
}

platform::Rect KXGUIScrollRegion::GetWorldRect() {
    return region ? region->GetWorldRect() : platform::Rect();
}

}  // namespace town
