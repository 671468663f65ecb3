// The handlers of the messages that the app's native side sends to the session, by request id.
#pragma once

#include <string>
#include <unordered_map>

#include "services/sync/WebReplyHandlers.h"

namespace town {

// Main thread only, so it has no lock. Messages come from our own platform layer, so the sender
// is not checked.
class SessionExternalMessages {
  public:
    // Stores the handler under the id; a second one replaces the first with a warning.
    void RegisterExternalCallback(const std::string& requestId, JsonResponseHandler callback);
    // Removes whatever handler the id has; the handler passed is not compared.
    void unregisterExternalCallback(const std::string& requestId,
                                    const JsonResponseHandler& callback);
    // Routes a JSON text {"requestId": text, "data": object} to the id's handler, which stays
    // registered. The text itself is never logged.
    void onExternalMessage(const std::string& msg);
    // Removes every handler, for a session about to be dropped.
    void Clear() { externalRequests.clear(); }

  private:
    std::unordered_map<std::string, JsonResponseHandler> externalRequests;
};

}  // namespace town
