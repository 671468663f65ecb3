// The older web client: form POSTs and GETs to JSON endpoints over shared cookies, switched off
// for a while after repeated failures, with the fixed reply a failed or unsent request gets.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/Value.h"
#include "services/sync/WebReplyHandlers.h"

namespace town {
namespace platform {
class HttpCookies;
class HttpClient;
}  // namespace platform

class MVWebClient;

// Requests may be started on any thread and complete on the web client's worker: the open
// requests and the failure counters sit under one lock, never held while a handler runs. A
// server may go while requests are open; their handlers are then not called.
class MVServer {
  public:
    // The reply text with the caller's user value.
    using JsonStringHandler =
        std::function<void(const std::string& jsonResponse, const Value& userData)>;
    // A JSON reply as a string-keyed dictionary, with the caller's user value.
    using JsonResponseHandler = town::JsonResponseHandler;

    static constexpr const char* ERROR_KEY = "error";
    static constexpr const char* NETWORK_ERROR = "Network error";
    static constexpr const char* NETWORK_ERROR_JSON =
        "{\"success\": false, \"error\": \"Network error\"}";
    // Bodies of failed HTTP replies are written to files under LOG_LOCATION.
    static constexpr bool LOG_FAILED_REQUESTS = true;
    // Seconds a deactivated server stays off.
    static constexpr uint64_t DEACTIVATION_PERIOD = 60;
    // Failures tolerated: the next one deactivates.
    static constexpr int32_t STRIKE_OUT = 3;

    // The prefix of the error files: the persistent data folder, "/", "error" unless set.
    static std::string LOG_LOCATION();
    static void SetLOG_LOCATION(std::string location);
    // Error files written in this run; the next one is named after the count plus one.
    static std::atomic<int32_t> errorCount;

    // http is the platform client the exchanges go through (null: the one in use).
    MVServer();
    explicit MVServer(std::shared_ptr<platform::HttpCookies> cookies,
                      std::shared_ptr<platform::HttpClient> http = nullptr);
    ~MVServer();
    MVServer(const MVServer&) = delete;
    MVServer& operator=(const MVServer&) = delete;

    // True when the reply has an "error" whose value is the network-error text.
    static bool IsNetworkError(const DictPtr& response);

    // Replaces the cookie container of later requests.
    void Cookies(std::shared_ptr<platform::HttpCookies> cookies);
    std::optional<std::string> GetCookie(const std::string& uri, const std::string& key) const;

    bool Connected() const;
    void SetConnected(bool val);

    // A form-encoded POST of postDict's entries (a value that is no text is sent empty).
    void PostToJSON(const std::string& url, const DictPtr& postDict, JsonResponseHandler callback,
                    bool checkConnection, Value userData);
    void GetToJSON(const std::string& url, JsonResponseHandler callback, bool checkConnection,
                   Value userData);

    // Unreachable without a network or while not logging in; otherwise active again once the
    // deactivation period has passed.
    void CheckConnectivity();
    // True while deactivated or unreachable.
    bool ShortCircuitRequest() const;

    // A new client on the shared cookies with fresh default headers, its handler recorded
    // among the open requests (a dictionary handler through JsCallback).
    std::shared_ptr<MVWebClient> RegisterCallback(JsonResponseHandler callback);
    std::shared_ptr<MVWebClient> RegisterCallback(JsonStringHandler callback);
    // Takes the client's handler out of the open requests; null when it has none.
    JsonStringHandler GetCallback(const MVWebClient* client);

    // Parses the reply text: a reply whose "success" is true gives its "data" object (null
    // when "data" is no object); any other object, with or without "success", goes whole. Text
    // that is no JSON object is logged and calls nothing.
    static JsonStringHandler JsCallback(JsonResponseHandler cb);

  private:
    struct Anchor;

    void Send(const std::string& url, const std::optional<std::string>& body,
              JsonResponseHandler callback, bool checkConnection, const Value& userData);
    void OnCallComplete(const std::shared_ptr<MVWebClient>& client);
    void OnNetworkError(const std::shared_ptr<MVWebClient>& client,
                        const JsonStringHandler& callback);

    std::shared_ptr<platform::HttpClient> http_;
    // Lets a completing worker find out whether the server is still there.
    std::shared_ptr<Anchor> anchor_;

    // Under lock_.
    mutable std::mutex lock_;
    bool loggingIn = true;
    int32_t strikes = 0;
    bool activeConnection = true;
    uint64_t deactivatedTime = 0;
    bool unreachable = false;
    std::shared_ptr<platform::HttpCookies> cookies;
    std::unordered_map<const MVWebClient*, JsonStringHandler> reqs;
};

}  // namespace town
