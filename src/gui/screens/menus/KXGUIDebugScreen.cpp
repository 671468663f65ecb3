/*
 * Shows the debug switches' states, a version text and a running clock on labels found by child
 * name. Setup must come first: it fills the label pointers that Refresh and Update write through,
 * and a label the template lacks stays null and is skipped. The switches are driven by one table
 * that ties label, child name, flag and texts together. Update runs apart from the switches and
 * touches only the clock label.
 */
#include "gui/screens/menus/KXGUIDebugScreen.h"

#include <cinttypes>
#include <cstdio>

#include "backend/calls/CirrantCampaign.h"
#include "backend/core/CirrantInternal.h"
#include "foundation/DateTime.h"
#include "foundation/MVUtils.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/services/Clock.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/debug/DebugManager.h"

namespace town {

namespace {

// Starts at Sunday; ClockLine shifts its day count by one to match this order.
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The label of each switch and its texts, a row a switch.
struct SwitchRow {
    // Pointers to members, so one loop can fill or read a different label and flag for each row. A
    // new switch needs its label member, its DebugManager flag and a row in the table.
    std::shared_ptr<KXGUILabel> KXGUIDebugScreen::*label;
    const char* child;
    bool DebugManager::*flag;
    const char* on;
    const char* off;
};

// clang-format off
const SwitchRow kSwitches[] = {
    {&KXGUIDebugScreen::toggleFreeEditLabel,         "free_edit_label",                &DebugManager::debugPlaceObjects,    "Free Edit Mode: ON",        "Free Edit Mode: OFF"},
    {&KXGUIDebugScreen::toggleFramerateCounterLabel, "framerate_counter_label",        &DebugManager::framerateCounter,     "Framerate Counter: ON",     "Framerate Counter: OFF"},
    {&KXGUIDebugScreen::toggleHitBoxesLabel,         "toggle_hit_boxes_label",         &DebugManager::showHitBoxes,         "Hit Boxes: ON",             "Hit Boxes: OFF"},
    {&KXGUIDebugScreen::toggleFootprintsLabel,       "toggle_footprints_label",        &DebugManager::showFootprints,       "Footprints: ON",            "Footprints: OFF"},
    {&KXGUIDebugScreen::toggleExpansionBordersLabel, "toggle_expansion_borders_label", &DebugManager::showExpansionBorders, "Expansion Borders: ON",     "Expansion Borders: OFF"},
    {&KXGUIDebugScreen::toggleFreeCameraLabel,       "toggle_free_camera_label",       &DebugManager::freeCameraMode,       "Free Camera: ON",           "Free Camera: OFF"},
};
// clang-format on

std::shared_ptr<KXGUILabel> Label(const KXGUIElement& screen, const char* name) {
    return std::dynamic_pointer_cast<KXGUILabel>(screen.FindChild(name));
}

}  // namespace

void KXGUIDebugScreen::RegisterComponentType() {
    RegisterScreenType<KXGUIDebugScreen>("KXGUIDebugScreen");
}

void KXGUIDebugScreen::SetParent(KXGUIElement* element) { SetTransformParent(element); }

std::string KXGUIDebugScreen::VersionLine() {
    std::string group;
    // The group stays blank when there is no campaign or when it has no group.
    if (CirrantInternal::Campaign) group = CirrantInternal::Campaign->Group().value_or("");
    return "Version: " + KXSettings::BundleVersion() + " U: " + kEngineVersion +
           "\nLanguage: " + Language::getDeviceLanguage() +
           " Local: " + Language::getDeviceLocale() + " Group: " + group;
}

void KXGUIDebugScreen::Setup(Session* value) {
    session = value;
    // Runs before Refresh, which reads the same members. The result is null when the child is
    // missing or is not a label.
    for (const SwitchRow& row : kSwitches) this->*row.label = Label(*this, row.child);
    bundleVersionLabel = Label(*this, "bundle_version_label");
    simTimeLabel = Label(*this, "sim_time_label");
    if (bundleVersionLabel) bundleVersionLabel->SetText(VersionLine());
    Refresh();
}

void KXGUIDebugScreen::Refresh() {
    const DebugManager* debug = Session::TheDebugManager().get();
    for (const SwitchRow& row : kSwitches) {
        const std::shared_ptr<KXGUILabel>& label = this->*row.label;
        // The condition groups as (debug && flag), so without a debug manager every switch reads
        // OFF.
        if (label) label->SetText(debug && debug->*row.flag ? row.on : row.off);
    }
}

size_t KXGUIDebugScreen::ClockLine(int64_t utcTicks, uint64_t addedSeconds, char* out,
                                   size_t size) {
    // The added seconds do not move this date; they appear only after the "|+".
    const DateTime now(utcTicks, DateTimeKind::Utc);
    // 0001-01-01 was a Monday.
    const int64_t dayNumber = utcTicks / DateTime::TicksPerDay;
    // 694861 added seconds are 8 days and 3661 seconds, which print as 01:01:01:01:01: one week,
    // one day, one hour, one minute, one second.
    const uint64_t days = addedSeconds / 86400;
    const uint64_t rest = addedSeconds % 86400;
    // Day number 0 is a Monday and gives index 1, "Mon"; day 6 gives index 0, "Sun". The ticks
    // must not be negative, or the index would fall outside the table.
    const int written = std::snprintf(
        out, size,
        "%s, %s %d, %04d|+%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64,
        kDays[(dayNumber + 1) % 7], kMonths[now.Month() - 1], now.Day(), now.Year(), days / 7,
        days % 7, rest / 3600, rest / 60 % 60, rest % 60);
    if (written < 0) return 0;
    // snprintf returns the length the full text would need, which can exceed the buffer. The
    // result is capped at size - 1, the characters really written before the closing zero, so size
    // must be at least 1.
    return static_cast<size_t>(written) < size ? static_cast<size_t>(written) : size - 1;
}

std::string KXGUIDebugScreen::ClockLine(int64_t utcTicks, uint64_t addedSeconds) {
    // Room enough for the largest added time: its weeks take 14 digits, and the whole line then
    // about 45 characters.
    char text[96];
    return std::string(text, ClockLine(utcTicks, addedSeconds, text, sizeof text));
}

void KXGUIDebugScreen::Update() {
    KXGUIModalDialog::Update();
    if (!simTimeLabel) return;
    const int64_t ticks = platform::Clock::UtcNowTicks();
    const int64_t second = ticks / DateTime::TicksPerSecond;
    // Loaded once, so the comparison and the text below use the same value even if the offset
    // changes meanwhile.
    const uint64_t added = MVUtils::AddTimeOffset.load();
    // Both parts are compared because the added time can change within one second. shownSecond_
    // starts at -1, which no present time matches, so the first call writes the label.
    if (second == shownSecond_ && added == shownAdded_) return;
    shownSecond_ = second;
    shownAdded_ = added;
    char text[96];
    simTimeLabel->SetText(std::string(text, ClockLine(ticks, added, text, sizeof text)));
}

}  // namespace town
