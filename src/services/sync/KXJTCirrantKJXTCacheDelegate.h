// The daily-bonus calendar's responder: fills the bridge's cache, then tells the caller.
#pragma once

#include <string>

#include "backend/transport/CirrantDelegate.h"
#include "services/sync/KXJTCirrant.h"

namespace town {

class KXJTCirrant::KJXTCacheDelegate : public CirrantDelegate {
  public:
    std::string ToString() const override { return "KJXTCacheDelegate"; }
    // Only "retrieveDailyBonusCalendar": the cache is emptied and, from a successful reply,
    // filled; the context responder then finds "query" (true when the days and the current day
    // came) and, after a failure, "error_code".
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override;
};

}  // namespace town
