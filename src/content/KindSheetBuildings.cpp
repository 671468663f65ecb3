/*
 * Fills the entry parts that building-like sheets share, through the rules of KindSheetReader.
 */
#include "content/KindSheetBuildings.h"

namespace town {

namespace {

using R = KindSheetReader::Read;

// The first three rows name no column because SetColumns serves them from the reader's own Did,
// Height and Width.
constexpr KindSheetReader::ColumnRule kBasics[] = {
    {R::Did, "did"},
    {R::Height, "height"},
    {R::Width, "width"},
    {R::Int, "level_min", "level min"},
    {R::Int, "build_time", "build time"},
    {R::Int, "build_timer_duration", "build timer duration"},
};

}  // namespace

void KindSheetBuildings::SetBasics(KindSheetReader& sheet, Dictionary& entry) {
    sheet.SetColumns(entry, kBasics);
}

// The reward is attached to entry before it is filled and then returned, so a caller can add
// further keys to it.
DictPtr KindSheetBuildings::SetCompletionReward(KindSheetReader& sheet, Dictionary& entry,
                                                bool iconFromWalkedRow, bool withMovie) {
    DictPtr reward = KindSheetReader::Child(entry, "completion_reward");
    DictPtr resources = KindSheetReader::Child(*reward, "resources");
    sheet.SetInt(*resources, "5", "completion reward resources xp");
    const char* icon = "completion reward thought icon";
    reward->Set("thought_icon", iconFromWalkedRow ? sheet.WalkedText(icon) : sheet.Text(icon));
    // A movie cell of 7 adds movies {"7": 1}; 0 or -1 adds no movies key.
    if (withMovie) sheet.SetMovie(*reward, "completion reward movie");
    return reward;
}

}  // namespace town
