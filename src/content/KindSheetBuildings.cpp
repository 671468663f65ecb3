#include "content/KindSheetBuildings.h"

namespace town {

void KindSheetBuildings::SetBasics(KindSheetReader& sheet, Dictionary& entry) {
    entry.Set("did", sheet.Did());
    entry.Set("height", sheet.Height());
    entry.Set("width", sheet.Width());
    sheet.SetInt(entry, "level_min", "level min");
    sheet.SetInt(entry, "build_time", "build time");
    sheet.SetInt(entry, "build_timer_duration", "build timer duration");
}

DictPtr KindSheetBuildings::SetCompletionReward(KindSheetReader& sheet, Dictionary& entry,
                                                bool iconFromWalkedRow, bool withMovie) {
    DictPtr reward = KindSheetReader::Child(entry, "completion_reward");
    DictPtr resources = KindSheetReader::Child(*reward, "resources");
    sheet.SetInt(*resources, "5", "completion reward resources xp");
    const char* icon = "completion reward thought icon";
    reward->Set("thought_icon", iconFromWalkedRow ? sheet.WalkedText(icon) : sheet.Text(icon));
    if (withMovie) sheet.SetMovie(*reward, "completion reward movie");
    return reward;
}

}  // namespace town
