// The bar beside a scroll region: a track image and a thumb sized to the visible share of the
// content and placed at the scroll position.
#pragma once

#include <memory>

#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/Rect.h"

namespace town {

class KXGUIScrollBar : public KXGUIElement {
  public:
    // The region copies its own direction into the bar.
    KXGUIScrollRegion::SCROLL_DIRECTION scrollDirection = KXGUIScrollRegion::HORIZONTAL;
    // The track and the thumb; set in the object template.
    std::shared_ptr<KXGUIImage> scrollBar;
    std::shared_ptr<KXGUIImage> thumb;

    // The thumb's length along the bar becomes the track's times percent; its breadth stays.
    void SetThumbSize(float percent);
    // The thumb's near edge moves thumbLoc (0..1) of the track along it from the track's start
    // (its top when vertical, its left edge when horizontal); the other coordinates stay.
    void UpdateScroll(float thumbLoc);
    void Reset() { UpdateScroll(0.0f); }
    // The track's world rectangle; empty without a track.
    platform::Rect GetWorldRect();
};

}  // namespace town
