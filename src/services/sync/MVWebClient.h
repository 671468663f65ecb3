// The older web client's finished download, as the session's file mailbox holds it.
#pragma once

#include <functional>
#include <memory>

namespace town {

// The game starts no download of its own; only the handle and its completion type are needed
// so that a download can be handed to a game mode through the session.
class MVWebClient {
  public:
    // Called with the client once its download has finished.
    using GetCallbackHandler = std::function<void(const std::shared_ptr<MVWebClient>& client)>;
};

}  // namespace town
