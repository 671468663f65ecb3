#include "gui/screens/DailyBonusDialogInputData.h"

#include <optional>

#include "backend/data/CirrantArray.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"

namespace town {

DailyBonusDialogInputData::DailyBonusDialogInputData()
    : DialogInputData(NO_ID, DIALOG_TYPE, std::nullopt, std::nullopt) {
    const std::shared_ptr<KXJTCirrant::DayArray> calendar =
        KXJTCirrant::GetCachedDailyBonus(currentDay_, alreadyCollected_);
    if (!calendar) return;
    for (int32_t i = 0; i < calendar->count(); ++i)
        if (const auto& day = calendar->objectAtIndex(i))
            days_.push_back({day->Day(), day->CurrencyDID(), day->CurrencyAmount()});
}

std::string DailyBonusDialogInputData::ToString() const {
    return "DailyBonusDialogInputData(day=" + std::to_string(currentDay_) +
           ", collected=" + (alreadyCollected_ ? "true" : "false") + "," +
           DialogInputData::ToString() + ")";
}

}  // namespace town
