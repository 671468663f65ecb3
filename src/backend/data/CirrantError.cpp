#include "backend/data/CirrantError.h"

#include <utility>

#include "platform/services/LogSink.h"

namespace town {

CirrantError::CirrantError() : CirrantObjectBase(IsType::Object) {}

CirrantError::CirrantError(std::optional<std::string> message, int32_t code)
    : CirrantObjectBase(IsType::Object), mError(std::move(message)), mErrorCode(code) {
    platform::LogSink::Info("CirrantError - " + mError.value_or(std::string()));
}

}  // namespace town
