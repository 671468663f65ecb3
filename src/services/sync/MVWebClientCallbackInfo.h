// The state of one exchange of the older web client, kept for a retry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "services/sync/MVWebClient.h"

namespace town {

struct MVWebClient::CallbackInfo {
    GetCallbackHandler Callback;
    Value UserData;
    std::string URI;
    // "GET", "POST" or "PUT".
    std::string Method;
    std::optional<std::vector<uint8_t>> RequestData;
    // Holds the client until the exchange has completed.
    std::shared_ptr<MVWebClient> Client;
};

}  // namespace town
