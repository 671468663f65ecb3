// The server module "retrieveDailyBonusCalendar": the days and rewards of the daily bonus.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTRetrieveDailyBonusCalendarModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "retrieveDailyBonusCalendar";

    std::string ToString() const override { return "KXJTRetrieveDailyBonusCalendarModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
