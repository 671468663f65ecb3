#include "backend/data/CirrantError.h"

#include <utility>

#include "backend/data/CirrantJSON.h"
#include "platform/services/LogSink.h"

namespace town {

CirrantError::CirrantError() : CirrantObjectBase(IsType::Object) {}

CirrantError::CirrantError(std::optional<std::string> message, int32_t code)
    : CirrantObjectBase(IsType::Object), mError(std::move(message)), mErrorCode(code) {
    platform::LogSink::Info("CirrantError - " + mError.value_or(std::string()));
}

CirrantError::CirrantError(int32_t code) : CirrantError(std::nullopt, code) {}

CirrantError::CirrantError(std::optional<std::string> message)
    : CirrantError(std::move(message), -1) {}

CirrantError::CirrantError(const char* message)
    : CirrantError(message ? std::optional<std::string>(message) : std::nullopt, -1) {}

std::optional<std::string> CirrantError::ToText(const std::shared_ptr<CirrantError>& error) {
    return error ? error->mError : std::nullopt;
}

int32_t CirrantError::ToInt(const std::shared_ptr<CirrantError>& error) {
    return error ? error->mErrorCode : -1;
}

std::string CirrantError::ToJsonString() const { return CirrantJSON::Write(*this); }

void CirrantError::AppendJson(std::string& out) const {
    out += "{\n\"code\":";
    out += std::to_string(mErrorCode);
    out += ",\n\"message\":";
    CirrantJSON::AppendString(out, mError ? std::string_view(*mError) : "");
    out += "\n}";
}

}  // namespace town
