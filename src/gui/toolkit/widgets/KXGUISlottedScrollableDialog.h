// The base of scrolling screens of many equal slots: only the slots in or next to the visible
// span exist, taken from a pool as they scroll in and given back as they leave; guidance can
// ask for an off-screen slot by its session-action id.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MVPool.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

class KXGUIActivityIndicator;

class KXGUISlottedScrollableDialog : public KXGUIScrollableDialog {
  public:
    using SlotPtr = std::shared_ptr<KXGUIScrollListElement>;
    using FoundCallback = std::function<void(KXGUIElement*)>;

    // The first and last slot index of a visible span; last < first when it is empty.
    struct Span {
        int32_t first = 0;
        int32_t last = -1;
    };

    // Set in the object template; not used here.
    int32_t ScrollSubElementCount = 0;
    // Each slot the dialog makes.
    EventDispatcher<KXGUIElement*> SlotReadyEvent;
    // Each time a screen has loaded its slot data; the inventory mode listens to learn when it
    // may close.
    static inline EventDispatcher<> OnSafeToClose;
    bool mustWaitForInfoToLoad = true;
    MVPool<SlotPtr> slotPool;
    // Slot index -> slot; an entry is empty once its slot went back.
    std::map<int32_t, SlotPtr> slotRefs;
    std::set<std::string> sessionActionIdSearchRequests;
    // Where a searched id lives; screens fill it while they build their slot actions.
    std::map<std::string, int32_t> sessionActionSlotMap;

    KXGUISlottedScrollableDialog() = default;

    // Makes a concrete slotted dialog type known to object templates under the name, with the
    // fields of the dialogs it derives from; the builder takes the subclass's own.
    template <class T>
    static platform::ComponentTypeBuilder<T> RegisterComponentType(std::string typeName) {
        KXGUI::RegisterComponentTypes();
        auto builder = platform::ComponentRegistry::Register<T>(std::move(typeName));
        builder.template Inherit<KXGUIScrollableDialog>().Field(
            "ScrollSubElementCount", &KXGUISlottedScrollableDialog::ScrollSubElementCount);
        return builder;
    }

    using KXGUIScrollableDialog::SetManagers;
    // Keeps the session and takes the game's managers and the session's sound player.
    virtual void SetManagers(Session* value);
    // Calls foundCallback with the slot named sessionActionId once it exists, making it when
    // the screen has recorded its index.
    virtual void FindDynamicSubElementInScrollRegionSessionActionIdAsync(
        const std::string& sessionActionId, FoundCallback foundCallback);
    // A new slot element (inactive or active; it is readied by the slot action).
    virtual SlotPtr MakeSlot() = 0;
    // A slot index to keep alive outside the visible span, or -1.
    virtual int32_t CheckOffscreenSelectedSlot(int32_t visibleStart, int32_t visibleEnd);
    // New slots can be guidance targets: the guidance looks again on the next frame.
    virtual void OnSlotsVisible();
    // A slot's size in GUI units.
    virtual platform::Vector2 GetSlotSize() = 0;
    // The slot index at a point of the content (GUI units from the content's origin).
    virtual int32_t GetSlotIndex(platform::Vector2 pos) = 0;
    // A slot's local position in the content.
    virtual platform::Vector3 GetSlotOffset(int32_t index) = 0;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Deactivate() override;
    void ShowScrollRegion(bool visible) override;

    // Before a screen loads slot data: the busy indicator runs and every routine stops.
    void PreLoadRegionContentInfo();
    // When the screen's slot actions are in: the range is reset at the view's next refresh and
    // scrolled to scrollPos (the start for zero, the end beyond it).
    void PostLoadRegionContentInfo(int32_t slotCount, platform::Vector3 scrollPos);
    void PostLoadRegionContentInfo(int32_t slotCount) {
        PostLoadRegionContentInfo(slotCount, platform::Vector3());
    }
    // The rectangle enclosing that many slots.
    platform::Rect CalculateScrollRegionSize(int32_t slotCount);
    // Every slot back to the pool; slot indexes, the id map and the searches forgotten.
    void ClearCachedSlotInfos();
    // On every scroll change.
    void UpdateSlotVisibility();
    // Makes the span's slots, then gives back those outside it (one index a frame when
    // deferring).
    static platform::Routine ShowSlotsAsNeeded(KXGUISlottedScrollableDialog* dialog,
                                               bool deferProcessing);
    void CreateSlot(int32_t index);
    // The existing slots whose middle has scrolled into the window, in index order.
    std::vector<SlotPtr> GetVisibleSrollListElements();
    // The same into a list the caller keeps, so a per-frame caller allocates nothing.
    void GetVisibleSrollListElements(std::vector<SlotPtr>& visible);
    // The element named sessionActionId in the region's content; none without content.
    std::shared_ptr<KXGUIElement> FindDynamicSubElementInScrollRegionSessionActionId(
        const std::string& sessionActionId, bool assertOnNullScrollRegionSubComponents);

    // The visible span over the slot actions: empty without slots, and empty (logged once)
    // for a slot width that is not positive.
    Span VisibleSpan();
    int32_t SlotCount() const;
    // The slots in use (not in the pool).
    int32_t LiveSlotCount() const;

    // Renamed "inactive", untagged and deactivated.
    static void DeactivateSlot(KXGUIScrollListElement* slot);
    // Keeps the slot's stand-alone textures loaded, then destroys its object.
    static void DestroySlot(KXGUIScrollListElement* slot);

  private:
    void ResetScrolling(int32_t slotCount, platform::Vector3 scrollPos);
    void ReleaseSlot(int32_t index);
    KXGUIActivityIndicator* ActivityIndicator();
    // Whether the slot width can index slots; logs once when it cannot.
    bool SlotWidthUsable();

    bool slotWidthErrorLogged = false;
};

}  // namespace town
