// The seasonal games dialog: one day of the backend's multi-day event, first, middle or last.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class QuibblyGamesDialogInputData;

// Only displays: a first day introduces the event with its first character, a middle day shows
// up to four characters of the day, the last day the closing texts. It changes nothing.
class KXGUIQuibblyGamesDialog : public KXGUIModalDialog {
  public:
    enum class DayKind { First, Middle, Last };

    static constexpr int32_t kCharacterSlots = 4;
    // The two rows of a middle day's characters; fewer than three stand in one row at 0.
    static constexpr float kUpperRowY = 0.4f;
    static constexpr float kLowerRowY = -0.4f;
    static constexpr const char* kPortraitKey = "quest_reminder_icon";

    // Day 1 is the first day, also of a one-day event; a day other than the last is a middle
    // day.
    static DayKind KindOf(int32_t day, int32_t eventDays);
    // The "quest_reminder_icon" of the resident's blueprint; none without either.
    static std::optional<std::string> PortraitOf(int32_t residentDid);

    // Fills the dialog from the record's event data; missing texts show empty.
    void Setup(const std::shared_ptr<QuibblyGamesDialogInputData>& pInputData);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
