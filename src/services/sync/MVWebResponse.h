// What one exchange of the older web client answered: status, text, headers and the failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Value.h"
#include "platform/http/HttpHeaders.h"

namespace town {

class MVWebResponse {
  public:
    int32_t StatusCode = 0;
    // The reply text, none when nothing was read.
    std::optional<std::string> Data;
    platform::HttpHeaders Headers;
    // No reply came at all (no network, a time-out, or the exchange could not start).
    bool NetworkDown = false;
    // The failure's text, none on success.
    std::optional<std::string> Error;

    // Data parsed as a JSON object when present and StatusCode is 200, else null (also for
    // text that is no object).
    DictPtr GetAsJSONDict() const;
};

}  // namespace town
