/*
 * Turns the reply to a server time request into an update of CirrantTime and one callback to the
 * game, which is raised on failure too.
 */
#include "backend/accounts/CirrantServerTimeModule.h"

#include <memory>

#include "backend/accounts/CirrantTime.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantServerTimeModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    bool success = moduleData->state;
    ErrorPtr error = moduleData->error;
    int64_t timestamp = 0;
    // Turning missing data into a failure here also guards the data access below.
    if (success && !moduleData->data) {
        success = false;
        error = std::make_shared<CirrantError>("Invalid Connection Data.",
                                               CirrantErrorCodes::ERROR_INVALID_DATA);
    }
    // A reply without "timestamp" leaves the clock untouched and still reports success with 0,
    // whereas a value of the wrong kind passes 0 on and so drops the stored server time.
    if (success && moduleData->data->containsKey("timestamp")) {
        auto value =
            std::dynamic_pointer_cast<CirrantValue>(moduleData->data->objectWithKey("timestamp"));
        // Any other kind counts as no server time: the clock falls back to the device's.
        timestamp = value && value->Type() == IsType::Int ? value->IntVal() : 0;
        CirrantTime::UpdateServerTime(timestamp);
    }
    CirrantInternal::Delegate()->OnServerTimeUpdated(success, error, timestamp,
                                                     moduleData->context);
}

}  // namespace town
