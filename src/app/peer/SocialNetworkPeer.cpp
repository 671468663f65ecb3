/*
 * Serves token verdicts and legal pages through handlers registered on the backend. The handlers
 * hold a pointer to this object, so the destructor replaces them with null before the members go.
 * The tables can be changed while requests are answered, because setters and handlers share one
 * mutex. The backend has to outlive this object, which keeps a reference to it.
 */
#include "app/peer/SocialNetworkPeer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace town::peer {

namespace {

// The value of one query parameter; empty when absent.
std::string QueryValue(std::string_view query, std::string_view name) {
    for (const auto& [key, value] : LoopbackBackend::FormFields(query))
        if (key == name) return value;
    return "";
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

SocialNetworkPeer::SocialNetworkPeer(LoopbackBackend& backend) : backend_(backend) {
    backend_.Respond(kDebugTokenPath, [this](const LoopbackBackend::Received& received) {
        return DebugToken(received);
    });
}

SocialNetworkPeer::~SocialNetworkPeer() {
    backend_.Respond(kDebugTokenPath, nullptr);
    // The names are copied under the lock and the handlers withdrawn after it is released.
    // Handlers take the same mutex, so calling the backend while holding it could deadlock if the
    // backend holds a lock of its own.
    std::vector<std::string> names;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [name, bytes] : pages_) names.push_back(name);
    }
    for (const std::string& name : names) backend_.Respond(kLegalPrefix + name, nullptr);
}

// Legal pages are set first, so they stay served even when the token table then fails to parse.
// Files in subfolders are not picked up.
bool SocialNetworkPeer::LoadTables(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path legal = fs::path(folder) / kLegalFolder;
    if (fs::is_directory(legal, error)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(legal, error))
            if (entry.is_regular_file(error))
                SetLegalPage(entry.path().filename().string(), ReadWhole(entry.path()));
    }
    const fs::path tokens = fs::path(folder) / kDebugTokensFile;
    if (!fs::exists(tokens, error)) return true;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in false.
    const Json table = Json::parse(ReadWhole(tokens), nullptr, false);
    if (!table.is_object()) return false;
    if (table.contains("appAccessToken") && table["appAccessToken"].is_string())
        SetAppAccessToken(table["appAccessToken"].get<std::string>());
    if (table.contains("tokens") && table["tokens"].is_object())
        for (const auto& [token, reply] : table["tokens"].items())
            SetTokenReply(token, reply.dump());
    return true;
}

void SocialNetworkPeer::SetTokenReply(const std::string& token, std::string reply) {
    std::lock_guard lock(mutex_);
    replies_[token] = std::move(reply);
}

void SocialNetworkPeer::SetAppAccessToken(std::string token) {
    std::lock_guard lock(mutex_);
    appAccessToken_ = std::move(token);
}

void SocialNetworkPeer::SetLegalPage(const std::string& name, std::string bytes) {
    bool added = false;
    {
        std::lock_guard lock(mutex_);
        added = !pages_.contains(name);
        pages_[name] = std::move(bytes);
    }
    // A replaced page needs no new handler, as the registered one looks the bytes up by name at
    // each request. Entries are not removed from pages_, so that lookup finds one.
    if (!added) return;
    backend_.Respond(
        kLegalPrefix + name,
        [this, name](const LoopbackBackend::Received&) -> std::optional<LoopbackBackend::Reply> {
            std::lock_guard lock(mutex_);
            return LoopbackBackend::Reply::Send(200, pages_[name]);
        });
}

std::vector<std::string> SocialNetworkPeer::VerifiedTokens() const {
    std::lock_guard lock(mutex_);
    return verified_;
}

std::optional<LoopbackBackend::Reply> SocialNetworkPeer::DebugToken(
    const LoopbackBackend::Received& received) {
    const std::string token = QueryValue(received.query, "input_token");
    const std::string access = QueryValue(received.query, "access_token");
    std::lock_guard lock(mutex_);
    // Recorded before the access check, so VerifiedTokens also lists tokens whose request was
    // refused. Repeats are kept, and a missing input_token is recorded as an empty string.
    verified_.push_back(token);
    if (access != appAccessToken_) {
        const Json reply = {{"error",
                             {{"message", "Invalid OAuth access token signature."},
                              {"type", "OAuthException"},
                              {"code", 190}}}};
        // Sent with 200, as the sign-in reads the reply's text for the exception's name.
        return LoopbackBackend::Reply::Send(200, reply.dump());
    }
    // The table is consulted only once the app access token has matched, so a known token sent
    // with a wrong one still gets the exception reply.
    if (auto found = replies_.find(token); found != replies_.end())
        return LoopbackBackend::Reply::Send(200, found->second);
    const Json reply = {{"data",
                         {{"is_valid", false},
                          {"error", {{"code", 190}, {"message", "Invalid OAuth access token."}}}}}};
    return LoopbackBackend::Reply::Send(200, reply.dump());
}

}  // namespace town::peer
