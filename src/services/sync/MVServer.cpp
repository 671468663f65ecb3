/*
 * Sends form POSTs and GETs, each through a web client of its own, and hands the reply to the
 * caller's handler. Both kinds end in Send, which records the handler under its client and then
 * either answers at once with the fixed network error or starts the exchange. The completion
 * returns through the anchor to OnCallComplete, which takes the handler out of the table, so it
 * runs at most once. Repeated failures switch sending off, and CheckConnectivity is what switches
 * it on again. lock_ is released before a handler runs, so a handler may start further requests.
 */
#include "services/sync/MVServer.h"

#include <exception>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "platform/http/HttpCookies.h"
#include "platform/http/UrlCoding.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Network.h"
#include "services/sync/MVWebClient.h"

namespace town {

// Shared by all servers, each of which has only its own lock, hence atomic.
std::atomic<int32_t> MVServer::errorCount{0};

namespace {

struct LogLocation {
    std::mutex mutex;
    std::optional<std::string> location;
};

// Built on first use, so it does not depend on the order in which globals are initialised.
LogLocation& TheLogLocation() {
    static LogLocation location;
    return location;
}

}  // namespace

// The server's completions hold this, not the server: the destructor clears it under its lock,
// so a completion either finds the server whole or not at all.
struct MVServer::Anchor {
    std::mutex mutex;
    MVServer* server = nullptr;
};

// The default is worked out on the first read and then kept, so a later change of the data path
// has no effect. A data path of /data/app gives /data/app/error, and the first file is
// /data/app/error1.html. Returns a copy, since another thread may set the value.
std::string MVServer::LOG_LOCATION() {
    LogLocation& state = TheLogLocation();
    std::lock_guard lock(state.mutex);
    if (!state.location) state.location = MVUtils::ApplicationPersistentDataPath + "/error";
    return *state.location;
}

// The value is a prefix to which number and extension are added directly; a folder has to come
// with its own trailing slash.
void MVServer::SetLOG_LOCATION(std::string location) {
    LogLocation& state = TheLogLocation();
    std::lock_guard lock(state.mutex);
    state.location = std::move(location);
}

MVServer::MVServer() : MVServer(std::make_shared<platform::HttpCookies>()) {}

MVServer::MVServer(std::shared_ptr<platform::HttpCookies> cookiesIn,
                   std::shared_ptr<platform::HttpClient> http)
    : http_(std::move(http)), anchor_(std::make_shared<Anchor>()), cookies(std::move(cookiesIn)) {
    if (!cookies) cookies = std::make_shared<platform::HttpCookies>();
    anchor_->server = this;
}

// Blocks until a completion already inside the server has finished, its handler included. The
// guard is released at the end of the body, before the anchor_ member is destroyed.
MVServer::~MVServer() {
    std::lock_guard lock(anchor_->mutex);
    anchor_->server = nullptr;
}

// A null dictionary, which JsCallback passes for a success without a data object, does not count
// as a network error.
bool MVServer::IsNetworkError(const DictPtr& response) {
    const Value* error = response ? response->Find(ERROR_KEY) : nullptr;
    return error && error->IsString() && error->AsString() == NETWORK_ERROR;
}

// Clients created earlier keep the container they were given.
void MVServer::Cookies(std::shared_ptr<platform::HttpCookies> cookiesIn) {
    std::lock_guard lock(lock_);
    cookies = std::move(cookiesIn);
}

std::optional<std::string> MVServer::GetCookie(const std::string& uri,
                                               const std::string& key) const {
    // Only the pointer is copied under lock_; the lookup runs outside it, and the copy keeps the
    // container alive if Cookies swaps it meanwhile.
    std::shared_ptr<platform::HttpCookies> held;
    {
        std::lock_guard lock(lock_);
        held = cookies;
    }
    return held ? held->Get(uri, key) : std::nullopt;
}

// Tells nothing about deactivation: after too many failures this can be true while
// ShortCircuitRequest is true as well.
bool MVServer::Connected() const {
    std::lock_guard lock(lock_);
    return !unreachable;
}

// loggingIn is set too because CheckConnectivity derives unreachable from it; after
// SetConnected(false) each check leaves the server unreachable until SetConnected(true).
// activeConnection is not touched, so a deactivated server stays off.
void MVServer::SetConnected(bool val) {
    std::lock_guard lock(lock_);
    loggingIn = val;
    unreachable = !val;
}

void MVServer::CheckConnectivity() {
    const bool network =
        platform::Network::InternetReachability() != platform::NetworkReachability::NotReachable;
    const uint64_t now = MVUtils::EpochTime();
    std::lock_guard lock(lock_);
    if (!network || !loggingIn) {
        unreachable = true;
        activeConnection = false;
        return;
    }
    unreachable = false;
    // The comparison is strict: deactivated at 1000, the server is still off at 1060 and on again
    // at 1061. This is the one place that reactivates it, so requests sent without checkConnection
    // do not end the pause.
    if (now > deactivatedTime + DEACTIVATION_PERIOD) activeConnection = true;
}

bool MVServer::ShortCircuitRequest() const {
    std::lock_guard lock(lock_);
    return !activeConnection || unreachable;
}

std::shared_ptr<MVWebClient> MVServer::RegisterCallback(JsonResponseHandler callback) {
    return RegisterCallback(JsCallback(std::move(callback)));
}

std::shared_ptr<MVWebClient> MVServer::RegisterCallback(JsonStringHandler callback) {
    std::lock_guard lock(lock_);
    // The client's constructor adds the default headers.
    std::shared_ptr<MVWebClient> client = MVWebClient::Create(cookies, http_);
    // The address serves only as a key and keeps no client alive. The entry has to be taken out
    // before the client goes, or a new client at the same address would overwrite it.
    reqs[client.get()] = std::move(callback);
    return client;
}

MVServer::JsonStringHandler MVServer::GetCallback(const MVWebClient* client) {
    std::lock_guard lock(lock_);
    auto found = reqs.find(client);
    if (found == reqs.end()) return nullptr;
    // Moved out and erased under one lock, so of two callers asking for the same client only one
    // gets the handler.
    JsonStringHandler handler = std::move(found->second);
    reqs.erase(found);
    return handler;
}

// {"success":true,"data":{"a":1}} passes {"a":1}, and with "data":[1] it passes null. A "success"
// that is not a boolean, such as 1, counts as not true. NETWORK_ERROR_JSON goes through whole,
// which is how IsNetworkError can find its "error" entry.
MVServer::JsonStringHandler MVServer::JsCallback(JsonResponseHandler cb) {
    return [cb = std::move(cb)](const std::string& jsonResponse, const Value& userData) {
        Value parsed;
        if (!Json::TryParse(std::string_view(jsonResponse), parsed) || !parsed.IsDictionary()) {
            MVUtils::ErrorLog("MVServer.JsCallback - Failed to parse jsonResponse: " +
                              jsonResponse);
            return;
        }
        const DictPtr& reply = parsed.AsDictionary();
        const Value* success = reply->Find("success");
        if (success && success->IsBool() && success->AsBool()) {
            const Value* data = reply->Find("data");
            cb(data && data->IsDictionary() ? data->AsDictionary() : nullptr, userData);
            return;
        }
        cb(reply, userData);
    };
}

void MVServer::PostToJSON(const std::string& url, const DictPtr& postDict,
                          JsonResponseHandler callback, bool checkConnection, Value userData) {
    std::string body;
    if (postDict) {
        for (const auto& [key, value] : *postDict) {
            // After one entry the body holds at least "=", so testing for empty is enough to place
            // the separators. Entries "a&b": "1" and "n": 5 give a%26b=1&n= in the dictionary's
            // order.
            if (!body.empty()) body.push_back('&');
            // Keys are escaped too, so no entry can add fields of its own.
            body += platform::UrlCoding::PercentEncode(key) + "=" +
                    platform::UrlCoding::PercentEncode(value.IsString() ? value.AsString() : "");
        }
    }
    Send(url, body, std::move(callback), checkConnection, userData);
}

void MVServer::GetToJSON(const std::string& url, JsonResponseHandler callback, bool checkConnection,
                         Value userData) {
    // A missing body is what makes Send issue a GET; an empty one is still a POST.
    Send(url, std::nullopt, std::move(callback), checkConnection, userData);
}

void MVServer::Send(const std::string& url, const std::optional<std::string>& body,
                    JsonResponseHandler callback, bool checkConnection, const Value& userData) {
    // Has to come before the short-circuit test, since it may end a deactivation that is over.
    if (checkConnection) CheckConnectivity();
    std::shared_ptr<MVWebClient> client = RegisterCallback(std::move(callback));
    if (ShortCircuitRequest()) {
        MVUtils::DebugLog((body ? "shortcircuiting a post to " : "Shortcircuiting a request to ") +
                          url);
        JsonStringHandler handler = GetCallback(client.get());
        // A refused request is answered on the calling thread, before Send returns.
        if (handler) handler(NETWORK_ERROR_JSON, userData);
        return;
    }
    MVUtils::DebugLog((body ? "Sending a post to " : "Sending a request to ") + url);
    std::weak_ptr<Anchor> anchor = anchor_;
    auto complete = [anchor](const std::shared_ptr<MVWebClient>& done) {
        std::shared_ptr<Anchor> held = anchor.lock();
        if (!held) return;
        // Held while the handler runs, so the server cannot be destroyed halfway through.
        std::lock_guard lock(held->mutex);
        if (held->server) held->server->OnCallComplete(done);
    };
    if (body) {
        client->Headers().Add("Content-Type", "application/x-www-form-urlencoded");
        client->Post(url, std::vector<uint8_t>(body->begin(), body->end()), complete, userData);
    } else {
        client->Get(url, complete, userData);
    }
}

void MVServer::OnCallComplete(const std::shared_ptr<MVWebClient>& client) {
    JsonStringHandler handler = GetCallback(client.get());
    if (!handler) return;
    if (client->response.Error) {
        MVUtils::DebugLog("Got response error: " + *client->response.Error);
        OnNetworkError(client, handler);
        return;
    }
    // A missing body becomes empty text, which JsCallback logs as unparsable without calling the
    // caller's handler.
    const std::string data = client->response.Data.value_or("");
    MVUtils::DebugLog("Got response data: " + data);
    handler(data, client->UserData);
}

void MVServer::OnNetworkError(const std::shared_ptr<MVWebClient>& client,
                              const JsonStringHandler& callback) {
    const uint64_t now = MVUtils::EpochTime();
    {
        std::lock_guard lock(lock_);
        // Failures one to three only raise the counter; the fourth makes it 4, above STRIKE_OUT,
        // which deactivates the server and starts the count again.
        if (++strikes > STRIKE_OUT) {
            deactivatedTime = now;
            activeConnection = false;
            strikes = 0;
        }
    }
    const MVWebResponse& response = client->response;
    if (LOG_FAILED_REQUESTS && !response.NetworkDown && response.Data && !response.Data->empty()) {
        MVUtils::DebugLog("Writing out error: " + *response.Data);
        // The value returned by the increment is used, not a second read, so two workers cannot
        // end up with the same file name.
        const int32_t count = ++errorCount;
        const std::string path =
            TextFormat::Format("{0}{1}.html", {Value(LOG_LOCATION()), Value(count)});
        if (!platform::FileSystem::WriteFileAtomic(path, std::string_view(*response.Data)))
            MVUtils::ErrorLog("MVServer - could not write " + path);
    }
    // Called after the strike is recorded, so a request made from the handler already meets the
    // deactivation. The caller gets the fixed text whatever the server answered.
    if (callback) callback(NETWORK_ERROR_JSON, client->UserData);
}

}  // namespace town
