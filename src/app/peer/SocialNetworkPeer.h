// The social network on the loopback server: its token-debugging endpoint answering from a
// table, and the publisher's folder of legal pages.
#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"

namespace town::peer {

// GET "/debug_token?input_token=..&access_token=..": a wrong app access token gets the
// network's "OAuthException" reply, a token of the table its entry, any other token a verdict
// "is_valid" false. GET "/legal/<name>" serves the file of that name from the legal folder.
class SocialNetworkPeer {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kDebugTokenPath = "/debug_token";
    static constexpr const char* kLegalPrefix = "/legal/";
    // In a tables folder: {"appAccessToken", "tokens": {token: reply}} and the pages' folder.
    static constexpr const char* kDebugTokensFile = "DebugTokens.json";
    static constexpr const char* kLegalFolder = "Legal";

    explicit SocialNetworkPeer(LoopbackBackend& backend);
    ~SocialNetworkPeer();
    SocialNetworkPeer(const SocialNetworkPeer&) = delete;
    SocialNetworkPeer& operator=(const SocialNetworkPeer&) = delete;

    // Reads the token table and serves the legal pages of a tables folder; a missing file or
    // folder serves nothing. False when the table does not read.
    bool LoadTables(const std::string& folder);
    // The reply a token gets from now on (its text as the network sends it).
    void SetTokenReply(const std::string& token, std::string reply);
    void SetAppAccessToken(std::string token);
    // Serves (or replaces) a legal page.
    void SetLegalPage(const std::string& name, std::string bytes);

    // The tokens asked about, in order.
    std::vector<std::string> VerifiedTokens() const;

  private:
    std::optional<LoopbackBackend::Reply> DebugToken(const LoopbackBackend::Received& received);

    LoopbackBackend& backend_;
    mutable std::mutex mutex_;
    std::string appAccessToken_;
    std::map<std::string, std::string> replies_;
    std::map<std::string, std::string> pages_;
    std::vector<std::string> verified_;
};

}  // namespace town::peer
