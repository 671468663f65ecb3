// Where one sliding element of the daily bonus strip starts and ends its slide.
#pragma once

#include "gui/screens/dailybonus/KXGUIDailyBonusDialog.h"
#include "platform/engine/Vector3.h"

namespace town {

struct KXGUIDailyBonusDialog::Positioning {
    KXGUIElement* element = nullptr;
    // Local positions when the roll starts and at the end of the slide.
    platform::Vector3 origin;
    platform::Vector3 target;
};

}  // namespace town
