/*
 * Dispatches JSON messages to stored handlers by request id. Registration fills a map, each
 * incoming message looks its id up there, and the handler found receives the message's "data"
 * object. The handler is called directly, so it has finished by the time onExternalMessage
 * returns.
 */
#include "session/SessionExternalMessages.h"

#include <string>
#include <utility>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"

namespace town {

void SessionExternalMessages::RegisterExternalCallback(const std::string& requestId,
                                                       JsonResponseHandler callback) {
    MVUtils::DebugLog("Registering external callback for " + requestId);
    auto found = externalRequests.find(requestId);
    if (found != externalRequests.end()) {
        MVUtils::WarningLog("Got duplicate registration for " + requestId +
                            "; Clobbering existing callback");
        // Assigned through the iterator because emplace leaves an existing entry as it is.
        found->second = std::move(callback);
        return;
    }
    externalRequests.emplace(requestId, std::move(callback));
}

void SessionExternalMessages::unregisterExternalCallback(const std::string& requestId,
                                                         const JsonResponseHandler& /*callback*/) {
    MVUtils::DebugLog("Unregistering external callback for " + requestId);
    externalRequests.erase(requestId);
}

void SessionExternalMessages::onExternalMessage(const std::string& msg) {
    Value parsed;
    DictPtr message;
    if (Json::TryParse(msg, parsed) && parsed.IsDictionary()) message = parsed.AsDictionary();
    const Value* id = message ? message->Find("requestId") : nullptr;
    const bool hasId = id && id->IsString();
    const std::string requestId = hasId ? id->AsString() : std::string();
    // The id and length only: purchase updates carry purchase tokens, which stay out of logs.
    MVUtils::DebugLog("decoding message: " + requestId + ", length " + std::to_string(msg.size()));
    // Text that is not JSON, is not an object or has no text id gets an empty requestId; testing
    // hasId keeps it from reaching a handler registered under the empty id.
    auto found = hasId ? externalRequests.find(requestId) : externalRequests.end();
    if (found == externalRequests.end()) {
        MVUtils::DebugLog("No handler found for id: " + requestId);
        return;
    }
    const Value* data = message->Find("data");
    // The entry stays registered after a bad payload, so a later well-formed message with the same
    // id still reaches the handler.
    if (!data || !data->IsDictionary()) {
        MVUtils::ErrorLog("Callback result is not a Dictionary<string, object>");
        return;
    }
    // A copy: the handler may unregister or replace itself while it runs.
    JsonResponseHandler handler = found->second;
    handler(data->AsDictionary(), Value());
}

}  // namespace town
