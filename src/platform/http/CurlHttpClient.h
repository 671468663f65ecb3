// The web client over libcurl: one worker thread runs every transfer, callers only poll.
#pragma once

#include <memory>
#include <thread>

#include "platform/http/HttpClient.h"

namespace town::platform {

// The worker owns a libcurl multi handle; it publishes each transfer's progress, status and
// finished body under one lock. Every transfer refuses signals, fetches only http and https,
// follows at most 5 redirects and only to https, verifies TLS peers and host names, sends no
// "Expect: 100-continue" and never takes a loopback address through a proxy.
class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient();
    // Stops the worker; transfers still held by callers end with an error.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpTransfer> Start(const HttpRequest& request) override;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
    std::thread worker_;
};

}  // namespace town::platform
