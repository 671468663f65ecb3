// The developer menu's screen: the debug buttons, a label per switch showing its state, the
// version line and the date with the debug clock's added time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class DebugManager;
class KXGUILabel;
class Session;

class KXGUIDebugScreen : public KXGUIModalDialog {
  public:
    // Written after "U: " in the version line.
    static constexpr const char* kEngineVersion = "town-engine 1.0";

    std::shared_ptr<KXGUILabel> toggleFreeEditLabel;
    std::shared_ptr<KXGUILabel> toggleFramerateCounterLabel;
    std::shared_ptr<KXGUILabel> toggleHitBoxesLabel;
    std::shared_ptr<KXGUILabel> toggleFootprintsLabel;
    std::shared_ptr<KXGUILabel> toggleExpansionBordersLabel;
    std::shared_ptr<KXGUILabel> toggleFreeCameraLabel;
    std::shared_ptr<KXGUILabel> bundleVersionLabel;
    std::shared_ptr<KXGUILabel> simTimeLabel;

    // Under the element's node like any element, without the dialog's depth reordering.
    using KXGUIModalDialog::SetParent;
    void SetParent(KXGUIElement* element) override;
    // Finds the labels, writes the version line, then Refresh().
    void Setup(Session* value);
    // Each switch label from the process-wide debug manager.
    void Refresh();
    // The clock line, rewritten only when the second or the added time changes.
    void Update() override;

    // "Version: <bundle> U: <engine>\nLanguage: <lang> Local: <locale> Group: <group>".
    static std::string VersionLine();
    // The date of `utcTicks` as "ddd, MMM d, yyyy", then "|+" and the added seconds as
    // weeks:days:hours:minutes:seconds, two digits at least each. Writes into `out` (room for
    // `size` bytes, cut if shorter) and gives the length written.
    static size_t ClockLine(int64_t utcTicks, uint64_t addedSeconds, char* out, size_t size);
    static std::string ClockLine(int64_t utcTicks, uint64_t addedSeconds);

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    int64_t shownSecond_ = -1;
    uint64_t shownAdded_ = 0;
};

}  // namespace town
