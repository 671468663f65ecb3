// The daily-bonus notice, made from the bridge's cached calendar; shown once, never stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/screens/DialogInputData.h"

namespace town {

class DailyBonusDialogInputData : public DialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "daily_bonus";

    // One day of the calendar: its number and the resource and amount it pays.
    struct Day {
        int32_t day = -1;
        int32_t currencyDid = -1;
        int32_t amount = 0;
    };

    // From the cached calendar (no days before a reply); no sequence.
    DailyBonusDialogInputData();

    const std::vector<Day>& Days() const { return days_; }
    int32_t CurrentDay() const { return currentDay_; }
    // Today's bonus was taken already: the notice is not queued.
    bool AlreadyCollected() const { return alreadyCollected_; }
    std::string ToString() const override;

  private:
    std::vector<Day> days_;
    int32_t currentDay_ = -1;
    bool alreadyCollected_ = false;
};

}  // namespace town
