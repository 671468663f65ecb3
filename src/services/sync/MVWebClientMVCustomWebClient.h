// The platform web client of one older-client exchange: shared cookies, time-out, user agent.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/http/HttpHeaders.h"
#include "platform/http/HttpRequest.h"
#include "services/sync/MVWebClient.h"

namespace town {

// Holds the one running transfer. Start and Cancel may be called from the completion of the
// previous transfer, on the worker thread.
class MVWebClient::MVCustomWebClient {
  public:
    MVCustomWebClient(std::shared_ptr<platform::HttpCookies> cookies,
                      std::shared_ptr<platform::HttpClient> http);
    ~MVCustomWebClient();

    // Sent with every request, besides the cookies and the user agent.
    platform::HttpHeaders Headers;
    // Relative addresses are resolved against it when it is not empty.
    std::string BaseAddress;

    // Starts the request, replacing a running one. done runs on the worker thread, after the
    // reply's cookies have been stored.
    void Start(platform::HttpRequest request,
               std::function<void(const platform::HttpTransfer&)> done);
    // Abandons the running transfer, if any; its completion is not called.
    void Cancel();

  private:
    std::shared_ptr<platform::HttpCookies> cookies_;
    std::shared_ptr<platform::HttpClient> http_;
    std::mutex mutex_;
    std::unique_ptr<platform::HttpTransfer> running_;
    // Counts started transfers; a completion of an older one than the latest calls nothing.
    uint64_t generation_ = 0;
};

}  // namespace town
