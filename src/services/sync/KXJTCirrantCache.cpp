// The bridge's daily-bonus cache: the calendar's days, its reply handler and its readers.
#include <memory>
#include <string>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"
#include "services/sync/KXJTRetrieveDailyBonusCalendarModule.h"

namespace town {

int32_t KXJTCirrant::KXJTDailyBonusDay::Read(const char* key) const {
    // A missing key reads -1 like a missing day, never as a did or amount of 0.
    if (!mData || !mData->containsKey(key)) return -1;
    return CirrantValue::ToInt(mData->cirrantValue(key));
}

// Hands out the cached array itself, not a copy. A later reset or reply puts another pointer in
// the cache, so a caller that kept this array goes on seeing the old days.
std::shared_ptr<KXJTCirrant::DayArray> KXJTCirrant::GetCachedDailyBonus(int32_t& day,
                                                                        bool& alreadyCollected) {
    day = mCurrentDailyBonusDay;
    alreadyCollected = mAlreadyCollected;
    return mDailyBonusCalendar;
}

// The three values are cleared together, so a day or collected flag is not read against another
// reply's calendar.
void KXJTCirrant::ResetCachedData() {
    mDailyBonusCalendar = nullptr;
    mCurrentDailyBonusDay = -1;
    mAlreadyCollected = false;
}

void KXJTCirrant::KJXTCacheDelegate::OnComponentFinished(bool success, const std::string& module,
                                                         const ErrorPtr& error,
                                                         const DictionaryPtr& data,
                                                         const ContextPtr& context) {
    if (module != KXJTRetrieveDailyBonusCalendarModule::NAME) return;
    // A failed reply leaves no stale calendar behind.
    ResetCachedData();
    bool hadCurrentDay = false;
    if (success && !error && data) {
        // A missing "days", or one that is not an object array, leaves the calendar null, though
        // currentDay and alreadyCollected are still taken.
        if (auto days = std::dynamic_pointer_cast<ObjectArray>(data->objectWithKey("days"))) {
            mDailyBonusCalendar = std::make_shared<DayArray>(days->count());
            for (int32_t i = 0; i < days->count(); ++i) {
                // An entry that is no dictionary becomes a day without data, whose reads give -1,
                // so the days keep the positions they had in the reply.
                mDailyBonusCalendar->addObject(std::make_shared<KXJTDailyBonusDay>(
                    std::dynamic_pointer_cast<CirrantDictionary>(days->objectAtIndex(i))));
            }
        }
        if (data->containsKey("currentDay")) {
            mCurrentDailyBonusDay = CirrantValue::ToInt(data->cirrantValue("currentDay"));
            hadCurrentDay = true;
        }
        if (data->containsKey("alreadyCollected"))
            mAlreadyCollected = CirrantValue::ToBool(data->cirrantValue("alreadyCollected"));
    } else {
        CirrantDebug::Log("Failed to retrieve daily bonus calendar: " +
                          CirrantError::ToText(error).value_or(std::string()) +
                          " : Code: " + std::to_string(CirrantError::ToInt(error)));
    }
    // The responder hears failures as well as successes. "query" is true only when the reply held
    // both currentDay and a day list; a reply with currentDay 3 and no "days" caches 3 but reports
    // false.
    if (!context || !context->ContextResponder()) return;
    context->setValue(
        std::make_shared<CirrantValue>(hadCurrentDay && mDailyBonusCalendar != nullptr), "query");
    if (error) context->setValue(error, "error_code");
    context->ContextResponder()(context);
}

}  // namespace town
