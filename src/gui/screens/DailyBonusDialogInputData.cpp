/*
 * Carries the daily-bonus calendar from the backend's cache to the dialog. The cache is read at
 * construction, and FillFromCalendar asks again only while no calendar is held. Saving writes the
 * days out, but restoring ignores them and reads the cache anew.
 */
#include "gui/screens/DailyBonusDialogInputData.h"

#include "backend/data/CirrantArray.h"
#include "foundation/List.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"

namespace town {

DailyBonusDialogInputData::DailyBonusDialogInputData()
    : PersistedDialogInputData(NO_ID, DIALOG_TYPE, std::nullopt, std::nullopt) {
    // The day and the flag are passed as the members themselves, so the call can overwrite their
    // defaults of -1 and false.
    dailyBonusData = KXJTCirrant::GetCachedDailyBonus(currentDay, alreadyCollected);
}

void DailyBonusDialogInputData::FillFromCalendar() {
    if (dailyBonusData) return;
    // Locals receive the answer so that the members stay untouched when the cache still has no
    // calendar.
    int32_t day = -1;
    bool collected = false;
    std::shared_ptr<KXJTCirrant::DayArray> calendar =
        KXJTCirrant::GetCachedDailyBonus(day, collected);
    if (!calendar) return;
    dailyBonusData = std::move(calendar);
    currentDay = day;
    alreadyCollected = collected;
}

std::shared_ptr<PersistedDialogInputData> DailyBonusDialogInputData::FromPersistenceDict(
    const DictPtr&) {
    return std::make_shared<DailyBonusDialogInputData>();
}

DictPtr DailyBonusDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    dict->Set("current_day", currentDay);
    dict->Set("already_collected", alreadyCollected);
    if (!dailyBonusData) {
        dict->Set("dailyBonus_data", Value());
        return dict;
    }
    ListPtr days = List::Create();
    for (int32_t i = 0; i < dailyBonusData->count(); ++i) {
        const auto& day = dailyBonusData->objectAtIndex(i);
        DictPtr stored = Dictionary::Create();
        // A null day still gets an entry, with -1 in all three fields, so list positions match the
        // calendar's.
        stored->Set("day", day ? day->Day() : -1);
        stored->Set("did", day ? day->CurrencyDID() : -1);
        stored->Set("value", day ? day->CurrencyAmount() : -1);
        days->Add(stored);
    }
    dict->Set("dailyBonus_data", days);
    return dict;
}

}  // namespace town
