// The reply callbacks of the web client and the server, apart from both so that a holder of such
// callbacks (the session's mailboxes) need not include either.
#pragma once

#include <functional>
#include <memory>

#include "foundation/Value.h"

namespace town {

class MVWebClient;

// A JSON reply as a string-keyed dictionary, with the caller's user value.
using JsonResponseHandler = std::function<void(const DictPtr& response, const Value& userData)>;
// Called with the client once its exchange has finished, with or without a failure.
using WebClientHandler = std::function<void(const std::shared_ptr<MVWebClient>& client)>;

}  // namespace town
