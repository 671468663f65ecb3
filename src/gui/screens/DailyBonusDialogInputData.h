// A dialog record for the daily-bonus calendar, filled from the backend's cached calendar.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"
#include "services/sync/KXJTCirrant.h"

namespace town {

// Belongs to no sequence. The calendar, the current day and the collected flag are the cache's
// at construction; a restored record is filled afresh, so a changed calendar shows the new days.
class DailyBonusDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "daily_bonus";

    DailyBonusDialogInputData();

    // Ignores every stored value: a new record from the current cache.
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type", "current_day", "already_collected", "dailyBonus_data"}: the calendar as a list of
    // {"day", "did", "value"} objects (null without a calendar), written for reading the save
    // only, since a restart fills the record from the cache.
    DictPtr ToPersistenceDict() const override;

    // A record without days (restored before the calendar answered) takes the cache's calendar,
    // current day and collected flag once it has one; a record with days keeps them.
    void FillFromCalendar();

    const std::shared_ptr<KXJTCirrant::DayArray>& DailyBonusData() const { return dailyBonusData; }
    int32_t CurrentDay() const { return currentDay; }
    bool AlreadyCollected() const { return alreadyCollected; }

  private:
    int32_t currentDay = -1;
    bool alreadyCollected = false;
    std::shared_ptr<KXJTCirrant::DayArray> dailyBonusData;
};

}  // namespace town
