// One asynchronous exchange of the older web client at a time, retried on transport and server
// failures, its reply in an MVWebResponse.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "platform/http/HttpHeaders.h"
#include "services/sync/MVFormPost.h"
#include "services/sync/MVWebResponse.h"
#include "services/sync/WebReplyHandlers.h"

namespace town {
namespace platform {
class HttpClient;
class HttpCookies;
class HttpTransfer;
}  // namespace platform

// Made only as a shared object: a started exchange holds its client until it completes, so an
// owner may let go of it at once. Completions and handlers run on the web client's worker
// thread; a handler that touches game state hands its work to the main thread (CallbackQueue).
// response, retryCount, URI and UserData are written before the handler runs and are read by
// the handler, not while an exchange is under way.
class MVWebClient : public std::enable_shared_from_this<MVWebClient> {
  public:
    struct CallbackInfo;
    class MVCustomWebClient;

    // Called with the client once its exchange has finished, with or without a failure.
    using GetCallbackHandler = WebClientHandler;
    // A listener of NetworkError: the client and the failure's text.
    using NetworkErrorHandler =
        std::function<void(const std::shared_ptr<MVWebClient>& client, const std::string& error)>;

    // Milliseconds one attempt may take.
    static constexpr int32_t TIMEOUT = 10000;
    static constexpr const char* USER_AGENT = "TownWebClient/0.1";

    // http is the platform client (null: the one in use).
    static std::shared_ptr<MVWebClient> Create(
        std::shared_ptr<platform::HttpCookies> cookies,
        std::shared_ptr<platform::HttpClient> http = nullptr);
    ~MVWebClient();
    MVWebClient(const MVWebClient&) = delete;
    MVWebClient& operator=(const MVWebClient&) = delete;

    // The headers every request of this client sends (set before starting one).
    platform::HttpHeaders& Headers();
    // The headers of the last reply.
    const platform::HttpHeaders& ResponseHeaders() const { return response.Headers; }

    // A null address or handler is logged and nothing is sent.
    void Get(const std::optional<std::string>& address, GetCallbackHandler response,
             Value userData);
    void Post(const std::optional<std::string>& address, std::vector<uint8_t> saveData,
              GetCallbackHandler response, Value userData);
    void Put(const std::optional<std::string>& address, std::vector<uint8_t> saveData,
             GetCallbackHandler response, Value userData);
    // The text sent as UTF-8.
    void Put(const std::optional<std::string>& address, const std::string& saveData,
             GetCallbackHandler response, Value userData);
    // Sends the form synchronously and logs the reply; the handler is not called.
    void UploadLogDump(const std::string& address, const MVFormPost::Parameters& postParams,
                       GetCallbackHandler response, Value userData);
    // Lets go of the platform client; a running exchange is abandoned.
    void Dispose();

    // The NetworkError event: raised on a final transport or server failure.
    void AddNetworkErrorListener(NetworkErrorHandler listener);
    void RemoveNetworkErrorListeners();

    std::shared_ptr<platform::HttpCookies> cookies;
    std::unique_ptr<MVCustomWebClient> client;
    MVWebResponse response;
    int32_t retryCount = 0;
    std::string URI;
    Value UserData;

  private:
    using Listeners = std::vector<NetworkErrorHandler>;

    MVWebClient(std::shared_ptr<platform::HttpCookies> cookiesIn,
                std::shared_ptr<platform::HttpClient> http);

    void setURI(const std::string& address);
    void Upload(const std::optional<std::string>& address, const char* method,
                std::vector<uint8_t> saveData, GetCallbackHandler handler, Value userData);
    void Send(const std::shared_ptr<CallbackInfo>& info);
    void OnCallComplete(const std::shared_ptr<CallbackInfo>& info,
                        const platform::HttpTransfer& completion);
    void CallNetworkError(const std::string& error);

    // Changed by compare-and-swap, so listeners come and go while a worker raises the event.
    std::atomic<std::shared_ptr<const Listeners>> NetworkError;
};

}  // namespace town
