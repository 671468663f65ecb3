/*
 * Sizes a scroll bar's thumb from the track's size and places it in world space from the track's
 * world rectangle. Both setters do nothing unless track and thumb are set.
 */
#include "gui/toolkit/widgets/KXGUIScrollBar.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

void KXGUIScrollBar::SetThumbSize(float percent) {
    if (!scrollBar || !thumb) return;
    const Vector2 track = scrollBar->Size();
    const Vector2 size = thumb->Size();
    if (scrollDirection == KXGUIScrollRegion::VERTICAL) {
        thumb->SetSize(Vector2(size.x, track.y * percent));
    } else {
        thumb->SetSize(Vector2(track.x * percent, size.y));
    }
}

void KXGUIScrollBar::UpdateScroll(float thumbLoc) {
    if (!scrollBar || !thumb) return;
    const platform::Rect r = scrollBar->GetWorldRect();
    Vector3 at = thumb->WorldPosition();
    if (scrollDirection == KXGUIScrollRegion::VERTICAL) {
        // World y grows upwards, so the thumb moves down from the top: with yMax 10, height 4 and
        // thumbLoc 0.25 it lands at 9.
        at.y = r.yMax() - thumbLoc * r.height;
    } else {
        at.x = r.xMin() + thumbLoc * r.width;
    }
    thumb->SetWorldPosition(at);
}

platform::Rect KXGUIScrollBar::GetWorldRect() {
    return scrollBar ? scrollBar->GetWorldRect() : platform::Rect();
}

}  // namespace town
