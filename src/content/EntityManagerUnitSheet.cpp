// The Units sheet loader of EntityManager: characters' sizes, timers, models and paytables.
#include <string>

#include "content/EntityManager.h"
#include "content/KindSheetReader.h"
#include "foundation/CommonUtils.h"
#include "foundation/List.h"

namespace town {
namespace {

using Column = KindSheetReader::ColumnRule;
using R = KindSheetReader::Read;

// One table serves all the walking kinds, so it mixes keys read by different marshallers:
// timer_duration by residents, hide_duration by wanderers, speed by all three. The keys must stay
// spelled as the marshallers look them up; "time.hungry" is tested there as a single key, dot
// included.
constexpr Column kUnits[] = {
    {R::Did, "did"},
    {R::Width, "width"},
    {R::Height, "height"},
    {R::Int, "wish_table_did", "wishtable did"},
    {R::Int, "gross_items_wish_table_id", "gross item wishtable did"},
    {R::Int, "forbidden_items_wish_table_id", "forbidden item wishtable did"},
    {R::Float, "speed", "speed"},
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Bool, "disabled", "disabled"},
    {R::Bool, "join_paytables", "join paytables"},
    {R::Bool, "go_home_exempt", "won't go home"},
    {R::Bool, "disable_if_will_flee", "disable if will flee"},
    {R::IntFromZero, "dropshadow_diameter", "drop shadow diameter"},
    {R::IntFromZero, "default_costume_did", "default costume did"},
    {R::IntFromZero, "time.hungry", "hungry timer"},
    {R::IntFromZero, "timer_duration", "timer duration"},
    {R::IntFromZero, "hide_duration", "hide duration"},
    {R::IntFromZero, "auto_quest_intro", "autoquest intro"},
    {R::IntFromZero, "auto_quest_outro", "autoquest outro"},
    {R::TextUnlessNA, "character_dialog_portrait", "character dialog portrait"},
    {R::TextUnlessNA, "quest_reminder_icon", "quest reminder icon"},
    {R::TextUnlessNA, "sound_on_touch", "sound on touch"},
};

// display {model_type, width, height, display_scale {x, y, z}, position_offset {x, y}} from the
// columns prefix + "type", prefix + "width", ...
void SetCharacterModel(KindSheetReader& sheet, Dictionary& display, const std::string& prefix) {
    // The prefix must end with a space, as column names are made by plain joining: "character
    // model " and "scale x" give "character model scale x". model_type is not set here; the caller
    // does that, because the normal and low-resolution models read it in different ways.
    sheet.SetInt(display, "width", prefix + "width");
    sheet.SetInt(display, "height", prefix + "height");
    DictPtr scale = KindSheetReader::Child(display, "display_scale");
    sheet.SetFloat(*scale, "x", prefix + "scale x");
    sheet.SetFloat(*scale, "y", prefix + "scale y");
    sheet.SetFloat(*scale, "z", prefix + "scale z");
    DictPtr offset = KindSheetReader::Child(display, "position_offset");
    sheet.SetFloat(*offset, "x", prefix + "offset x");
    sheet.SetFloat(*offset, "y", prefix + "offset y");
}

// Fills thought_display. The model type and offset are handled for each unit, while the quad and
// the tap box are optional groups. The offsets are read as whole numbers here, unlike the
// character model's.
void SetThoughtDisplay(KindSheetReader& sheet, Dictionary& entry) {
    DictPtr thought = KindSheetReader::Child(entry, "thought_display");
    sheet.SetText(*thought, "model_type", "thought model type");
    DictPtr offset = KindSheetReader::Child(*thought, "position_offset");
    sheet.SetInt(*offset, "x", "thought model offset x");
    sheet.SetInt(*offset, "y", "thought model offset y");
    int32_t quadWidth = sheet.Int("thought quad width");
    // The width alone decides whether the quad exists. A negative width leaves the group out and
    // its height unread, while 0 counts as given.
    if (quadWidth >= 0) {
        DictPtr quad = KindSheetReader::Child(*thought, "quad");
        quad->Set("width", quadWidth);
        sheet.SetInt(*quad, "height", "thought quad height");
    }
    int32_t tapWidth = sheet.Int("thought tapbox width");
    // Same rule as for the quad: without a tap box width there is no hit_area, and so no center
    // either.
    if (tapWidth >= 0) {
        DictPtr hit = KindSheetReader::Child(*thought, "hit_area");
        hit->Set("width", tapWidth);
        sheet.SetInt(*hit, "height", "thought tapbox height");
        DictPtr center = KindSheetReader::Child(*hit, "center");
        sheet.SetInt(*center, "x", "thought tapbox center x");
        sheet.SetInt(*center, "y", "thought tapbox center y");
    }
}

void SetWishingAndIdle(KindSheetReader& sheet, Dictionary& entry) {
    int32_t wishMin = sheet.Int("wish cooldown min");
    // The minimum speaks for the whole group. When it is negative no "wishing" key is made here,
    // and MarshallWishingInfo then falls back on its test for time.hungry.
    if (wishMin >= 0) {
        DictPtr wishing = KindSheetReader::Child(entry, "wishing");
        wishing->Set("wish_cooldown_min", wishMin);
        sheet.SetInt(*wishing, "wish_cooldown_max", "wish cooldown max");
        sheet.SetInt(*wishing, "wish_duration", "wish duration");
    }
    int32_t idleMin = sheet.Int("idle cooldown min");
    // The idle group hangs on its own minimum, apart from the wishing one, so a unit may have
    // either, both or neither. It nests two pairs, cooldown and duration, each with min and max.
    if (idleMin >= 0) {
        DictPtr idle = KindSheetReader::Child(entry, "idle");
        DictPtr cooldown = KindSheetReader::Child(*idle, "cooldown");
        cooldown->Set("min", idleMin);
        sheet.SetInt(*cooldown, "max", "idle cooldown max");
        DictPtr duration = KindSheetReader::Child(*idle, "duration");
        sheet.SetInt(*duration, "min", "idle duration min");
        sheet.SetInt(*duration, "max", "idle duration max");
    }
}

}  // namespace

// Builds one entry per newly named row: table columns, display, optional low-resolution display,
// thought display, paytables, then wishing and idle timings. The entry is filed once all of them
// are in place.
void EntityManager::LoadUnitsFromSpread() {
    KindSheetReader sheet("Units", SpreadTable());
    // The low-resolution models only when the device settings define the switch as empty.
    bool lowRes = CommonUtils::PropertyForDeviceOverride("disable_lr_models").empty();
    int32_t paytables = -1;
    while (sheet.NextRow()) {
        // Read before the name test, so a row that is then skipped can still supply the count.
        // Once a non-negative number is found, it is kept for the rest of the sheet.
        if (paytables < 0) paytables = sheet.Int("max paytables");
        if (!sheet.IsNewName()) continue;
        DictPtr entry = KindSheetReader::NewEntry();
        sheet.SetColumns(*entry, kUnits);

        DictPtr display = KindSheetReader::Child(*entry, "display");
        // The normal display is created for every entry, with no N/A test here, whereas the
        // low-resolution one below depends on its type.
        sheet.SetWalkedText(*display, "model_type", "character model type");
        SetCharacterModel(sheet, *display, "character model ");
        if (lowRes) {
            Value lowType = sheet.Text("low res character model type");
            // An N/A type leaves out display_lr as a whole, so the entry does not get a
            // low-resolution display with sizes but no model.
            if (!KindSheetReader::IsNA(lowType)) {
                DictPtr lowDisplay = KindSheetReader::Child(*entry, "display_lr");
                lowDisplay->Set("model_type", lowType);
                SetCharacterModel(sheet, *lowDisplay, "low res character model ");
            }
        }
        SetThoughtDisplay(sheet, *entry);

        ListPtr bonus = List::Create();
        // Columns are numbered from 1 and negative ids are skipped: with a count of 3 and ids 7,
        // -1, 9 the list becomes 7, 9.
        for (int32_t k = 1; k <= paytables; ++k) {
            int32_t did = sheet.Int("bonus paytable did " + std::to_string(k));
            if (did >= 0) bonus->Add(did);
        }
        // An empty list must not be stored. MarshallBonusInfo tests only whether the key is there,
        // so an empty list would replace its default list and leave the unit with no paytables.
        if (!bonus->Empty()) entry->Set("match_bonus_paytables", bonus);
        SetWishingAndIdle(sheet, *entry);
        sheet.File(entry);
    }
}

}  // namespace town
