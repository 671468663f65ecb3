// The strip of resident portraits on the windows of buildings where residents work: it keeps
// itself current, dropping residents whose task ended and admitting those that arrived.
#pragma once

#include "gui/toolkit/widgets/KXGUIArrowList.h"

namespace town {

// Items are residents by definition id; the ignore list holds residents still walking to the
// building, shown but skipped by the selection. Filled by the owning screen through SetData.
class KXGUICharacterArrowList : public KXGUIArrowList {
  public:
    // Registers the class for object templates.
    static void RegisterComponentType();

    // Only with a session: the base's layout.
    void UpdateVisuals() override;
    // Per frame, with a session: residents whose task ended leave (a selected one hands the
    // selection to the one before it), arrived residents stop being ignored; the strip is laid
    // out again when anything changed. The selection-changed callback is not told.
    void GUIUpdate() override;

  private:
    // Each true when an item or an ignored id was removed.
    bool PruneEndedTasks();
    bool AdmitArrivals();
};

}  // namespace town
