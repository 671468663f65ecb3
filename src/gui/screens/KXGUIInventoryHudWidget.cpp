/*
 * Runs a column of goods rows that its tabs fill and the player scrolls or drags from. Tabs ask
 * GetNextRow for rows, which come from a pool: currentRows holds every row made, and only the
 * first currentCount are in use. Touches reach HandleUiEvent, which either moves RowAnchor within
 * the scroll limits or passes the touch on to the drag handlers. Setup must run first, since it
 * wires the tabs, records the anchor's rest position and requests the one-time layout that the
 * first OnUpdate performs.
 */
#include "gui/screens/KXGUIInventoryHudWidget.h"

#include <cmath>
#include <string>
#include <utility>

#include "economy/crafting/CraftingManager.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/atlas/ZNFrameAtlasSprite.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"

namespace town {

// The row and tab types are registered on every call, before the check for the widget itself. The
// field strings bind the members that the screen template sets, so renaming one breaks that link.
void KXGUIInventoryHudWidget::RegisterComponentType() {
    KXGUIInventoryWidgetRow::RegisterComponentType();
    KXGUIInventoryWidgetTab::RegisterComponentType();
    if (platform::ComponentRegistry::Find("KXGUIInventoryHudWidget")) return;
    platform::ComponentRegistry::Register<KXGUIInventoryHudWidget>("KXGUIInventoryHudWidget")
        .Inherit<KXGUIElement>()
        .Field("Tabs", &KXGUIInventoryHudWidget::Tabs)
        .Field("RowAnchor", &KXGUIInventoryHudWidget::RowAnchor)
        .Field("RowOffset", &KXGUIInventoryHudWidget::RowOffset)
        .Field("footerAnchor", &KXGUIInventoryHudWidget::footerAnchor)
        .Field("backingSprite", &KXGUIInventoryHudWidget::backingSprite);
}

void KXGUIInventoryHudWidget::Setup(Game* game, CraftingManager* craftMgr,
                                    VendingManager* vendingMgr, ResourceManager* resourceMgr,
                                    SoundEffectManager* sfxMgr, InteractionCallback callback,
                                    float threshold) {
    bottomHideThreshold = threshold;
    craftMgr_ = craftMgr;
    vendingMgr_ = vendingMgr;
    resourceMgr_ = resourceMgr;
    for (const auto& tab : Tabs) {
        if (!tab) continue;
        tab->Setup(
            game, craftMgr, vendingMgr, resourceMgr, sfxMgr,
            [this](Quen::ZNEvent& evt) { HandleUiEvent(evt); },
            [this](int32_t product, Quen::ZNEvent& evt) { OnDraggedProduct(product, evt); },
            [this](const std::shared_ptr<platform::ObjectTemplate>& rowType, int32_t cookbook,
                   bool vendor) { return GetNextRow(rowType, cookbook, vendor); },
            [this] { CloseRows(); }, [this] { ActivateAllTabs(); });
    }
    // The rest position: CloseRows returns the anchor here, and scrolling may not take it lower.
    if (RowAnchor) initialAnchorPosition = RowAnchor->tform()->localPosition();
    interactCallback = std::move(callback);
    // The crafting manager may outlive the HUD: the listener holds the widget weakly.
    if (craftMgr)
        craftMgr->UnlockedEvent.AddListener(
            EventDispatcher<>::ListenerType::Keyed(this, [self = weak_from_this(), this] {
                if (self.lock()) UpdateRecipes(craftMgr_, vendingMgr_, resourceMgr_);
            }));
    firstUpdateInit = true;
}

void KXGUIInventoryHudWidget::UpdateRecipes(CraftingManager* craftMgr, VendingManager* vendingMgr,
                                            ResourceManager* resourceMgr) {
    // Rows are closed before the tabs change their products, so no open row goes on showing an
    // outdated list.
    CloseRows();
    for (const auto& tab : Tabs)
        if (tab) tab->UpdateRecipes(craftMgr, vendingMgr, resourceMgr);
}

bool KXGUIInventoryHudWidget::ActivateAllTabs() {
    // A hidden widget opens nothing and leaves the footer and the last-opened record alone.
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) return false;
    bool opened = false;
    if (currentCount < 1) {
        // Every tab in column order, so the rows of all tabs follow each other.
        for (const auto& tab : Tabs)
            if (tab && tab->ActivateTab(false)) opened = true;
    }
    // Set after the loop because GetNextRow records the source of the first row while the tabs
    // open.
    lastOpenedCookbook = 1;
    lastOpenedIsVendor = false;
    if (footerAnchor) footerAnchor->SetActive(true);
    if (backingSprite && backingSprite->sceneObject())
        backingSprite->sceneObject()->SetActiveRecursively(true);
    return opened;
}

bool KXGUIInventoryHudWidget::ActivateTab(int32_t cookbookId, bool isVendor) {
    const bool inUse = currentCount > 0;
    // Either match keeps the column as it is.
    const bool keep = inUse && (cookbookId == lastOpenedCookbook || isVendor == lastOpenedIsVendor);
    if (!keep) {
        if (inUse && isVendor != lastOpenedIsVendor) CloseRows();
        for (const auto& tab : Tabs)
            if (tab) tab->TryActivateTab(cookbookId, isVendor, true);
    }
    // Recorded even when the column was kept, so the next call is compared with this request.
    lastOpenedCookbook = cookbookId;
    lastOpenedIsVendor = isVendor;
    return false;
}

void KXGUIInventoryHudWidget::CloseRows() {
    // Tests the pool, not currentCount: once a row has been made, closing again repeats the whole
    // reset, including the callback.
    if (currentRows.empty()) return;
    for (const auto& tab : Tabs)
        if (tab) tab->Close();
    for (const auto& row : currentRows)
        if (row) row->SetActive(false);
    if (RowAnchor) RowAnchor->tform()->SetLocalPosition(initialAnchorPosition);
    // The hidden rows stay in the pool, so the next opening can reuse them from index 0.
    currentCount = 0;
    Interact(nullptr, std::nullopt);
    if (footerAnchor) footerAnchor->SetActive(false);
    if (backingSprite && backingSprite->sceneObject())
        backingSprite->sceneObject()->SetActiveRecursively(false);
}

// Returns null, with currentCount unchanged, when the anchor, the template or the new row is
// missing. The pool keeps ownership, so the returned pointer must not be held past a later call
// that replaces the row.
KXGUIInventoryWidgetRow* KXGUIInventoryHudWidget::GetNextRow(
    const std::shared_ptr<platform::ObjectTemplate>& rowType, int32_t fromCookbookId,
    bool fromIsVendor) {
    if (!RowAnchor || !rowType) return nullptr;
    platform::Vector3 offset;
    if (currentCount < 1) {
        lastOpenedCookbook = fromCookbookId;
        lastOpenedIsVendor = fromIsVendor;
    } else {
        // Measured from the anchor because the anchor's position is added back below: with a
        // RowOffset of 40 the new row lands 40 under the previous one, however far the column is
        // scrolled. Null rows never enter the pool, so the previous row can be dereferenced.
        offset = currentRows[currentCount - 1]->tform()->position() +
                 platform::Vector3(0.0f, -RowOffset, 0.0f) - RowAnchor->tform()->position();
    }
    auto make = [&](platform::Vector3 at) -> std::shared_ptr<KXGUIInventoryWidgetRow> {
        platform::SceneObjectPtr copy =
            platform::Instantiator::Instantiate(rowType, RowAnchor->sceneObject());
        if (!copy) return nullptr;
        auto row = copy->GetComponent<KXGUIInventoryWidgetRow>();
        if (row) row->tform()->SetPosition(at);
        return row;
    };
    std::shared_ptr<KXGUIInventoryWidgetRow> row;
    const size_t index = static_cast<size_t>(currentCount);
    if (index < currentRows.size()) {
        // rowTypes runs parallel to currentRows, and a row is reused only for the very same
        // template object. A reused row keeps its place.
        if (rowTypes[index] == rowType) {
            row = currentRows[index];
            row->SetActive(true);
        } else {
            // A row of another template takes the old one's place in the pool.
            const platform::Vector3 at = currentRows[index]->tform()->position();
            // The replacement is made before the old row is destroyed, so a failure leaves the
            // pool as it was.
            row = make(at);
            if (!row) return nullptr;
            platform::SceneObject::Destroy(currentRows[index]->sceneObject());
            currentRows[index] = row;
            rowTypes[index] = rowType;
        }
    } else {
        row = make(RowAnchor->tform()->position() + offset);
        if (!row) return nullptr;
        currentRows.push_back(row);
        rowTypes.push_back(rowType);
        initialAnchorPosition = RowAnchor->tform()->localPosition();
    }
    Interact(nullptr, std::nullopt);
    ++currentCount;
    return row.get();
}

void KXGUIInventoryHudWidget::LayOutFooterAndBacking() {
    // Cleared before the early returns, so the layout is tried once even without a footer.
    firstUpdateInit = false;
    if (!footerAnchor) return;
    // The footer's place before the move; the backing is laid out between this point and the new
    // one.
    const platform::Vector3 p = footerAnchor->tform()->position();
    const platform::Vector2 s = footerAnchor->GetScreenPosition();
    footerAnchor->SetScreenPosition(s.x, bottomHideThreshold);
    if (!backingSprite || !backingSprite->sceneObject()) return;
    const platform::Vector3 footer = footerAnchor->tform()->position();
    platform::Transform& backing = backingSprite->sceneObject()->transform();
    backing.SetPosition(platform::Vector3((p.x + footer.x) * 0.5f, (p.y + footer.y) * 0.5f,
                                          (p.z + footer.z) * 0.5f + 0.5f));
    // Twice the distance the footer moved, without the resolution scale: a move from 100 to 400 at
    // scale 2 gives 300 * 2 / 2 = 300.
    const float height = std::fabs(s.y - footerAnchor->GetScreenPosition().y) * 2.0f /
                         GUIView::ResolutionScaleFactor();
    backingSprite->size.y = height;
    backingSprite->UpdateMesh();
}

void KXGUIInventoryHudWidget::OnUpdate(ResourceManager* resourceMgr) {
    // Runs before the visibility test, so the layout does not wait for the column to open.
    if (firstUpdateInit) LayOutFooterAndBacking();
    if (currentCount < 1 || !sceneObject() || !sceneObject()->activeInHierarchy()) return;
    const float top = GetScreenPosition().y;
    // Only the rows in use: a pooled row left over from a longer column stays hidden.
    for (int32_t i = 0; i < currentCount; ++i)
        if (const auto& row = currentRows[static_cast<size_t>(i)])
            row->OnUpdate(resourceMgr, top, bottomHideThreshold);
}

void KXGUIInventoryHudWidget::Interact(Quen::ZNEvent* evt, std::optional<int32_t> productId) {
    if (interactCallback) interactCallback(evt, productId);
}

void KXGUIInventoryHudWidget::ScrollTo(float dy) {
    if (!RowAnchor) return;
    // Set from where the anchor stood when the touch began, not from its current place, so
    // repeated move events do not add up.
    RowAnchor->SetScreenPosition(primedRowAnchorPositionScreen.x,
                                 primedRowAnchorPositionScreen.y + dy);
    EnforceScrollLimits();
}

// A touch begins primed, turns into a scroll after enough vertical movement and ends in Tidy.
// OnDraggedProduct can switch it to DraggingOut at any point. The interaction callback hears of
// every event, whatever the mode.
void KXGUIInventoryHudWidget::HandleUiEvent(Quen::ZNEvent& evt) {
    if (evt.type == Quen::ZNEvent::TOUCH_END || evt.type == Quen::ZNEvent::TOUCH_CANCEL) {
        if (DragThroughCallback) DragThroughCallback(evt);
        // Tidy sets the mode to None, so neither the scroll branches nor the second drag-through
        // call below run for the ending touch.
        Tidy();
    } else if (evt.type == Quen::ZNEvent::TOUCH_BEGIN) {
        primedRowAnchorPositionScreen =
            RowAnchor ? RowAnchor->GetScreenPosition() : platform::Vector2();
        primedEvtPosition = evt.position;
        // A product drag already under way is kept, even if its touch-begin arrives here
        // afterwards.
        if (dragMode != DragMode::DraggingOut) dragMode = DragMode::PrimedForScrolling;
    }
    const float dy = primedEvtPosition.y - evt.position.y;
    if (dragMode == DragMode::Scrolling) {
        ScrollTo(dy);
    } else if (dragMode == DragMode::PrimedForScrolling) {
        // Small movement still counts as a tap: a dy of 1.5 leaves the column still, while 2 or
        // more starts scrolling with the full distance, so the column catches up with the finger.
        if (std::fabs(dy) < 2.0f) {
            Interact(&evt, std::nullopt);
            return;
        }
        dragMode = DragMode::Scrolling;
        ScrollTo(dy);
    }
    if (dragMode == DragMode::DraggingOut && DragThroughCallback) DragThroughCallback(evt);
    Interact(&evt, std::nullopt);
}

void KXGUIInventoryHudWidget::OnDraggedProduct(int32_t productId, Quen::ZNEvent& triggeringEvent) {
    // Set before the callback, so a handler that reads CurrentDragMode already sees the drag.
    dragMode = DragMode::DraggingOut;
    if (StartDragOutCallback) StartDragOutCallback(productId, triggeringEvent);
    Interact(nullptr, productId);
}

void KXGUIInventoryHudWidget::DetectScrolLimits() {
    didScrollTooHigh = false;
    didScrollTooLow = false;
    if (currentRows.empty() || !RowAnchor) return;
    // The rest position itself counts as too high, which is harmless because the correction puts
    // the anchor back there. This test comes first, so the two flags are never both true.
    if (RowAnchor->tform()->localPosition().y <= initialAnchorPosition.y)
        didScrollTooHigh = true;
    else
        didScrollTooLow = IsTooLow();
}

bool KXGUIInventoryHudWidget::IsTooLow() {
    if (currentRows.empty() || !currentRows.back()) return false;
    // Integer division drops the half: a height of 769 gives 384.
    const int32_t half = static_cast<int32_t>(KXGUI::GetScreenHeight()) / 2;
    return currentRows.back()->GetScreenPosition().y < static_cast<float>(half);
}

void KXGUIInventoryHudWidget::EnforceScrollLimits() {
    DetectScrolLimits();
    if (!RowAnchor) return;
    platform::Transform& anchor = *RowAnchor->tform();
    auto keepDepth = [&] {
        // Placing the anchor by screen position can change its depth, so the rest depth is
        // restored while x and y stay.
        platform::Vector3 local = anchor.localPosition();
        local.z = initialAnchorPosition.z;
        anchor.SetLocalPosition(local);
    };
    if (didScrollTooHigh) {
        anchor.SetLocalPosition(initialAnchorPosition);
    } else if (didScrollTooLow && bottomLockRowAnchorPositionScreen) {
        RowAnchor->SetPosition(bottomLockRowAnchorPositionScreen->x,
                               bottomLockRowAnchorPositionScreen->y, 0.0f);
        keepDepth();
    } else if (didScrollTooLow) {
        // Steps of 0.1 % of the screen height find the lowest place, held for the touch.
        const float step = KXGUI::GetScreenHeight() * 0.001f;
        // At a height of 1000 each pass lowers the anchor by 1. The rest-position check ends the
        // loop for a column too short to ever pass the IsTooLow test.
        while (IsTooLow()) {
            anchor.SetPosition(anchor.position() + platform::Vector3(0.0f, -step, 0.0f));
            if (anchor.localPosition().y <= initialAnchorPosition.y) {
                anchor.SetLocalPosition(initialAnchorPosition);
                break;
            }
        }
        bottomLockRowAnchorPositionScreen = RowAnchor->GetScreenPosition();
        keepDepth();
    }
    // Rows have moved under the finger, so the touch areas must follow them.
    UpdateColliderTransforms();
}

void KXGUIInventoryHudWidget::Tidy() {
    dragMode = DragMode::None;
    primedEvtPosition = platform::Vector2();
    primedRowAnchorPositionScreen = platform::Vector2();
    // The bottom lock holds for one touch only; the next one searches again, as the rows may have
    // changed.
    bottomLockRowAnchorPositionScreen.reset();
}

void KXGUIInventoryHudWidget::IncrementDeductionsForTick(int32_t resourceId) {
    // A closed column is normal and ends quietly; only an open column without the product logs an
    // error.
    if (currentCount < 1) return;
    for (int32_t i = 0; i < currentCount; ++i) {
        const auto& row = currentRows[static_cast<size_t>(i)];
        if (row && row->Product() == resourceId) {
            row->IncrementDeductionsForTick();
            return;
        }
    }
    MVUtils::ErrorLog(
        Value("Could not find row with productID(" + std::to_string(resourceId) + ")"));
}

void KXGUIInventoryHudWidget::TryPulseResourceError(int32_t resourceId) {
    // Hidden pool rows past currentCount may still carry a product, so they are not searched.
    // Finding no match is not an error here.
    for (int32_t i = 0; i < currentCount; ++i) {
        const auto& row = currentRows[static_cast<size_t>(i)];
        if (row && row->Product() == resourceId) {
            row->PulseError(3);
            return;
        }
    }
}

}  // namespace town
