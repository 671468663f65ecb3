// One button of the HUD's quest column: the quest's icon over its own background.
#pragma once

#include "gui/toolkit/widgets/KXGUIAtlasButton.h"

namespace town {

class KXGUIQuestTrackerSlot : public KXGUIAtlasButton {
  public:
    enum class QuestTrackerState { InBounds = 0, AboveBounds = 1, BelowBounds = 2 };

    // Against the column's scroll limits (screen pixels, y down): outside them the tracker and
    // its "questbackground" are not drawn; inside they are while the parent object is active.
    QuestTrackerState OnUpdate(float upperBound, float lowerBound);

    // Registers the tracker for object templates.
    static void RegisterComponentType();
};

}  // namespace town
