// Centres a modal dialog's row of reward widgets where its marker stood when the screen started,
// once at the view's next refresh however many widgets came in the frame.
#pragma once

#include <memory>

#include "gui/toolkit/GUIView.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIElement;

class RewardRowCentering {
  public:
    // The dialog's CenterRewards at the view's next refresh. Keyed by the dialog in slot 1 (the
    // base's depth reordering has slot 0), so several widgets in one frame centre the row once.
    template <class Dialog>
    static void AtNextRefresh(Dialog& dialog) {
        GUIView* view = dialog.View();
        if (!view) return;
        std::weak_ptr<platform::Component> self = dialog.weak_from_this();
        view->AddRefreshEvent(RefreshQueue::Callback::Keyed(
            &dialog,
            [self] {
                if (auto alive = std::static_pointer_cast<Dialog>(self.lock()))
                    alive->CenterRewards();
            },
            1));
    }
    // Moves the marker along x so the centre of its total bounds is at center's x.
    static void CenterOn(KXGUIElement* marker, platform::Vector3 center);
};

}  // namespace town
