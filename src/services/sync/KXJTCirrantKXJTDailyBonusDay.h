// One day of the daily-bonus calendar as the server sent it: the day and its reward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/data/CirrantObjectBase.h"
#include "services/sync/KXJTCirrant.h"

namespace town {

class KXJTCirrant::KXJTDailyBonusDay : public CirrantObjectBase {
  public:
    explicit KXJTDailyBonusDay(std::shared_ptr<CirrantDictionary> data)
        : CirrantObjectBase(IsType::Object), mData(std::move(data)) {}

    std::string ToString() const override { return "KXJTDailyBonusDay"; }

    // Each is the integer under its key, -1 when the key or the day's dictionary is missing.
    int32_t Day() const { return Read("day"); }
    // The resource id of the day's reward.
    int32_t CurrencyDID() const { return Read("did"); }
    int32_t CurrencyAmount() const { return Read("value"); }

    std::shared_ptr<CirrantDictionary> mData;

  private:
    int32_t Read(const char* key) const;
};

}  // namespace town
