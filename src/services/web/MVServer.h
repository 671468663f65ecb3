// The older web client's reply conventions: the fixed reply a failed or unsent request gets, and
// the test that recognises it in a reply dictionary.
#pragma once

#include "foundation/Dictionary.h"

namespace town {

class MVServer {
  public:
    static constexpr const char* ERROR_KEY = "error";
    static constexpr const char* NETWORK_ERROR = "Network error";
    static constexpr const char* NETWORK_ERROR_JSON =
        "{\"success\": false, \"error\": \"Network error\"}";

    // True when the reply has an "error" whose value is the network-error text.
    static bool IsNetworkError(const DictPtr& response);
};

}  // namespace town
