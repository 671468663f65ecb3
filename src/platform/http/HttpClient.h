// The web client the game sends its requests through, replaceable so tests script the network.
#pragma once

#include <memory>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTransfer.h"

namespace town::platform {

class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // Starts the request at once and hands back its transfer. A request the client refuses
    // (not http or https, an unusable address) comes back as a transfer already done with an
    // error. Never blocks on the network.
    virtual std::unique_ptr<HttpTransfer> Start(const HttpRequest& request) = 0;

    // The client in use: the one installed, else a libcurl client made on first use.
    static std::shared_ptr<HttpClient> Instance();
    // Installs a client (tests install fakes); null goes back to the libcurl client.
    static void SetInstance(std::shared_ptr<HttpClient> client);
};

}  // namespace town::platform
