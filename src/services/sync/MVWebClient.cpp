/*
 * Carries an HTTP exchange from the call to its handler and repeats it after failures that may
 * pass. Get, Post and Put all go through Upload, which gathers what the exchange needs in one info
 * object; Send builds a platform request from it, and OnCallComplete either stores the response
 * and calls the handler or sends the same info again. The info holds a shared pointer to the
 * client, which keeps the client alive while the exchange is open. The response is always stored
 * before the handler runs, because the handler reads it from the client. UploadLogDump takes a
 * separate, blocking path through MVFormPost.
 */
#include "services/sync/MVWebClient.h"

#include <exception>

#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpCookies.h"
#include "platform/http/HttpTransfer.h"
#include "platform/services/Random.h"
#include "services/sync/KXSettings.h"
#include "services/sync/MVWebClientCallbackInfo.h"
#include "services/sync/MVWebClientMVCustomWebClient.h"

namespace town {

namespace {

// 0x1F 0x8B opens every gzip stream. The size test comes first so that a shorter body is not read
// past its end.
bool IsGzip(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

// The bytes are copied as they are, without checking that they form valid UTF-8.
std::string Utf8(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A failure whose reply is an HTTP answer below 500 will not change on a retry; no reply at
// all (no connection, a time-out) or a server error may.
bool IsExpectedStatus(const platform::HttpTransfer& completion) {
    // 404 gives true; 503 and 0 give false.
    return completion.Status() > 0 && completion.Status() < 500;
}

}  // namespace

// The client has to be owned by a shared_ptr, because Upload and CallNetworkError call
// shared_from_this.
std::shared_ptr<MVWebClient> MVWebClient::Create(std::shared_ptr<platform::HttpCookies> cookies,
                                                 std::shared_ptr<platform::HttpClient> http) {
    return std::shared_ptr<MVWebClient>(new MVWebClient(std::move(cookies), std::move(http)));
}

// The inner client is built from the cookies member, since the parameter has been moved from by
// then; cookies must therefore stay declared before client. The listener list starts empty rather
// than null, so later loads can be dereferenced unchecked.
MVWebClient::MVWebClient(std::shared_ptr<platform::HttpCookies> cookiesIn,
                         std::shared_ptr<platform::HttpClient> http)
    : cookies(std::move(cookiesIn)),
      client(std::make_unique<MVCustomWebClient>(cookies, std::move(http))),
      NetworkError(std::make_shared<const Listeners>()) {
    MVUtils::SetDefaultHeaders(client->Headers);
}

// Defined here, where MVCustomWebClient is a complete type, which the unique_ptr needs to destroy
// it.
MVWebClient::~MVWebClient() = default;

platform::HttpHeaders& MVWebClient::Headers() { return client->Headers; }

void MVWebClient::setURI(const std::string& address) {
    const std::string& base = client->BaseAddress;
    if (base.empty() || address.find("://") != std::string::npos) {
        URI = address;
    } else if (!base.empty() && base.back() == '/' && !address.empty() && address.front() == '/') {
        URI = base + address.substr(1);
    } else if (!base.empty() && base.back() != '/' && !address.empty() && address.front() != '/') {
        URI = base + "/" + address;
    } else {
        // Here just one side brings the slash, or the address is empty and the base stands alone.
        URI = base + address;
    }
}

void MVWebClient::Get(const std::optional<std::string>& address, GetCallbackHandler handler,
                      Value userData) {
    Upload(address, "GET", {}, std::move(handler), std::move(userData));
}

void MVWebClient::Post(const std::optional<std::string>& address, std::vector<uint8_t> saveData,
                       GetCallbackHandler handler, Value userData) {
    Upload(address, "POST", std::move(saveData), std::move(handler), std::move(userData));
}

void MVWebClient::Put(const std::optional<std::string>& address, std::vector<uint8_t> saveData,
                      GetCallbackHandler handler, Value userData) {
    Upload(address, "PUT", std::move(saveData), std::move(handler), std::move(userData));
}

void MVWebClient::Put(const std::optional<std::string>& address, const std::string& saveData,
                      GetCallbackHandler handler, Value userData) {
    Put(address, std::vector<uint8_t>(saveData.begin(), saveData.end()), std::move(handler),
        std::move(userData));
}

// The GET too: its exchange keeps no bytes.
void MVWebClient::Upload(const std::optional<std::string>& address, const char* method,
                         std::vector<uint8_t> saveData, GetCallbackHandler handler,
                         Value userData) {
    // A view compares the text; comparing the char pointers themselves would compare addresses.
    const std::string_view verb(method);
    const char* operation = verb == "GET" ? "Get" : verb == "PUT" ? "Put" : "Post";
    // A refused call is only logged: nothing is sent and the handler is not called.
    if (!address) {
        MVUtils::ErrorLog(std::string("MVWebClient.") + operation + " - null address");
        return;
    }
    if (!handler) {
        MVUtils::ErrorLog(std::string("MVWebClient.") + operation + " - null response");
        return;
    }
    setURI(*address);
    // Copied here because the original is moved into the info below.
    UserData = userData;
    auto info = std::make_shared<CallbackInfo>();
    info->Client = shared_from_this();
    info->Callback = std::move(handler);
    // The exchange keeps its own copy of the address, so a retry goes to the same place even if
    // setURI has run since.
    info->URI = URI;
    info->UserData = std::move(userData);
    info->Method = method;
    if (verb != "GET") info->RequestData = std::move(saveData);
    Send(info);
}

void MVWebClient::Send(const std::shared_ptr<CallbackInfo>& info) {
    platform::HttpRequest request;
    request.url = info->URI;
    if (info->Method == "GET") {
        request.method = platform::HttpRequest::Method::Get;
    } else {
        request.method = info->Method == "PUT" ? platform::HttpRequest::Method::Put
                                               : platform::HttpRequest::Method::Post;
        // Copied, not moved: a retry sends the same info again and needs the bytes intact.
        if (info->RequestData)
            request.body.assign(info->RequestData->begin(), info->RequestData->end());
    }
    // The lambda owns the info, and through it the client, until the platform releases the
    // callback.
    client->Start(std::move(request), [info](const platform::HttpTransfer& completion) {
        info->Client->OnCallComplete(info, completion);
    });
}

// Runs on the calling thread and returns only when the post has finished. An address that PostForm
// refuses leaves here as its ArgumentException, with URI and UserData already changed.
void MVWebClient::UploadLogDump(const std::string& address,
                                const MVFormPost::Parameters& postParams,
                                GetCallbackHandler /*response*/, Value /*userData*/) {
    setURI(address);
    UserData = Value::FromObject(std::make_shared<MVFormPost::Parameters>(postParams));
    std::unique_ptr<platform::HttpTransfer> reply =
        MVFormPost::PostForm(URI, USER_AGENT, postParams, cookies, platform::Random::Shared());
    MVUtils::DebugLog("Log Dump Complete: " + Utf8(reply->Body()));
}

void MVWebClient::Dispose() { client->Cancel(); }

// A published list is never altered; a grown copy replaces it. If another thread has swapped the
// list meanwhile, the exchange fails and loads the current one into seen, and the copy is made
// afresh, so no addition is lost. The listener is copied in because the loop may need it again.
void MVWebClient::AddNetworkErrorListener(NetworkErrorHandler listener) {
    std::shared_ptr<const Listeners> seen = NetworkError.load();
    std::shared_ptr<const Listeners> next;
    do {
        auto grown = std::make_shared<Listeners>(*seen);
        grown->push_back(listener);
        next = std::move(grown);
    } while (!NetworkError.compare_exchange_weak(seen, next));
}

void MVWebClient::RemoveNetworkErrorListeners() {
    NetworkError.store(std::make_shared<const Listeners>());
}

// Walks the list as it was on entry, so a listener may add or remove listeners during the call;
// the change shows from the next error on.
void MVWebClient::CallNetworkError(const std::string& error) {
    std::shared_ptr<const Listeners> listeners = NetworkError.load();
    if (listeners->empty()) return;
    MVUtils::DebugLog("Calling network error");
    std::shared_ptr<MVWebClient> self = shared_from_this();
    for (const NetworkErrorHandler& listener : *listeners) listener(self, error);
}

void MVWebClient::OnCallComplete(const std::shared_ptr<CallbackInfo>& info,
                                 const platform::HttpTransfer& completion) {
    try {
        MVWebResponse next;
        next.Error = completion.Error();
        if (!next.Error) {
            // A success is reported as 200; the transfer's own status is not read on this path.
            next.StatusCode = 200;
            std::vector<uint8_t> body = completion.Body();
            if (info->Method == "GET" && IsGzip(body)) {
                try {
                    next.Data = MVUtils::Unzip(body);
                } catch (const std::exception&) {
                    // A body that only looks like gzip, or is damaged, is passed on as received
                    // instead of being lost to the outer catch.
                    next.Data = Utf8(body);
                }
            } else {
                next.Data = Utf8(body);
            }
            next.Headers = completion.ResponseHeaders();
            response = std::move(next);
            info->Callback(info->Client);
            return;
        }
        // With a retry count of 2, a server that keeps answering 503 is asked three times:
        // retryCount 0 and 1 lead to a retry, 2 gives up. A 404 is reported after the first
        // attempt.
        if (retryCount >= KXSettings::NETWORK_RETRY_COUNT() || IsExpectedStatus(completion)) {
            MVUtils::DebugLog("Going to call network error" + info->URI);
            MVUtils::DebugLog("Web error: " + *next.Error);
            // An HTTP answer keeps its own status, headers and body, which MVServer may write to
            // an error file.
            if (completion.Status() > 0) {
                next.StatusCode = completion.Status();
                next.Headers = completion.ResponseHeaders();
                next.Data = Utf8(completion.Body());
            } else {
                // No answer came at all, so 503 is filled in here and NetworkDown tells it apart
                // from a 503 sent by a server.
                next.StatusCode = 503;
                next.NetworkDown = true;
            }
            response = std::move(next);
            // Listeners hear of the failure before the handler does. The text is read from
            // response because next has been moved from.
            CallNetworkError(*response.Error);
            info->Callback(info->Client);
            return;
        }
        MVUtils::DebugLog("Going to retry " + info->URI + ": " + *next.Error);
        ++retryCount;
        // Comes before Send, so that it cannot cancel the new exchange.
        client->Cancel();
        MVUtils::DebugLog(TextFormat::Format("Retrying {0} for the {1} attempt",
                                             {Value(info->URI), Value(retryCount)}));
        Send(info);
    } catch (const std::exception& e) {
        // Exceptions from listeners and from the handler end here as well, instead of reaching the
        // platform's thread. If one is thrown before the handler's turn, the handler is not
        // called.
        MVUtils::ErrorLog(std::string("MVWebClient.OnCallComplete - ") + e.what());
    }
}

}  // namespace town
