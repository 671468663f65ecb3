// Cell groups shared by the building-like kind sheets of EntityManager's loaders.
#pragma once

#include "content/KindSheetReader.h"

namespace town {

class KindSheetBuildings {
  public:
    // did, height, width, level_min, build_time, build_timer_duration.
    static void SetBasics(KindSheetReader& sheet, Dictionary& entry);
    // completion_reward {resources {"5": xp}, thought_icon}, the icon from the walked row when
    // asked; movies follow when withMovie and the movie cell is above 0.
    static DictPtr SetCompletionReward(KindSheetReader& sheet, Dictionary& entry,
                                       bool iconFromWalkedRow, bool withMovie);
};

}  // namespace town
