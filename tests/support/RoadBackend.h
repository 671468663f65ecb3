// The backend a start-up road test signs in with: a loopback action peer answering from its own
// tables, or nothing at all (offline); the library's process-wide state is put back after it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "app/peer/ContentPeer.h"
#include "app/peer/LoopbackBackend.h"
#include "app/peer/SocialNetworkPeer.h"
#include "backend/core/CirrantInternal.h"
#include "foundation/Dictionary.h"
#include "platform/http/HttpClient.h"
#include "support/BackendDevice.h"
#include "support/TempFolder.h"

namespace town {
class CirrantAnalytics;
}

namespace town::test {

class RoadBackend {
  public:
    using Json = peer::ActionPeer::Json;

    // The peer's own tables: accounts {"tag", "password", "userId", "authToken", "deviceId"},
    // saved sessions {"label", "sessionType", "custom"} and the content manifest served on
    // "/cdn/manifest.json" (the shipped settings bypass the patch check, so a script that
    // wants it checked turns the bypass off).
    struct Tables {
        std::vector<peer::ActionPeer::Account> accounts;
        std::vector<Json> saves;
        Json manifest;
        // The start-up extras' tables (null: the shipped ones): community events by id with
        // their gift thresholds, the daily-bonus calendar, the live events sent at the start
        // of a game, and stored profiles by user id ({"custom": {"private": {...}}} carries
        // the player's private data).
        Json events = nullptr;
        Json dailyBonus = nullptr;
        Json liveEvents = nullptr;
        Json profiles = nullptr;
        // The library's stat buffers, sent to the peer as "saveStat" batches; off by default.
        bool analytics = false;
        // The device's key file, which a restart of the same device finds again; a temporary
        // one when empty.
        std::string keyFile = std::string();
    };

    // The device every road test runs on.
    static constexpr const char* kDeviceID = "dev-road-0001";

    // Made after the test's folders are set (the device's preferences lie in the persistent
    // folder). Without tables the library is pointed at a port nobody listens on, so every
    // call fails at once and the road runs offline. With them, a peer on 127.0.0.1 answers
    // with the shipped tables and these, with plain requests and the start-up services only.
    // The device's id is deviceId.
    explicit RoadBackend(const std::optional<Tables>& tables,
                         const std::string& deviceId = kDeviceID);
    ~RoadBackend();
    RoadBackend(const RoadBackend&) = delete;
    RoadBackend& operator=(const RoadBackend&) = delete;

    // The library as the next process on the same device finds it: started afresh with no
    // player signed in; the peer's tables and the device's stores stay.
    void Restart();
    // The library as a new process has it: not started, no calls, no modules, no campaigns.
    static void StartLibraryAfresh();
    // The library's configuration: plain requests to api and cdn in every run mode, and only the
    // services the start-up road needs; the content versions only when asked for.
    static std::string LibraryConfig(const std::string& api, const std::string& cdn,
                                     bool versions = false, bool analytics = false);
    // Read in place of the shipped configuration resource until it is put back.
    static void UseLibraryConfig(const std::string& config);

    // The peer; null offline.
    peer::ActionPeer* Peer() const { return peer_.get(); }
    // The address of a path on the loopback server (the social network's too); offline one
    // nobody answers.
    std::string Url(const std::string& path) const;
    // Reads the "backend" value of a script: false (or missing) is offline, an object names
    // its tables {"accounts", "saves", "manifest", "events", "dailyBonus", "liveEvents",
    // "profiles"} and
    // "analytics" (true: the stat buffers on) and "key_file" (the device's key).
    static std::optional<Tables> FromScript(const std::string& json);

    // The library's process-wide start, calls, modules, configuration and version as a test
    // found them; Restore puts them back (the configuration resource too) and clears the log
    // settings and the campaigns.
    class SavedLibrary {
      public:
        SavedLibrary();
        void Restore() const;

      private:
        CirrantInternal::StartState start_;
        CirrantInternal::CallState calls_;
        CirrantInternal::ModuleState modules_;
        uint32_t properties_;
        std::optional<std::string> devUrl_;
        std::optional<std::string> devCdn_;
        CirrantInternal::Version version_;
    };

  private:
    CirrantInternal& core_ = *CirrantInternal::instance();
    SavedLibrary saved_;
    bool savedInitialized_;
    // The web client before an offline road installed its refusing one.
    std::shared_ptr<platform::HttpClient> savedClient_;
    // The stat buffers before the road, put back after it; the road's own are closed.
    std::shared_ptr<CirrantAnalytics> savedAnalytics_;
    TempFolder keys_;
    std::optional<BackendDevice> device_;
    std::unique_ptr<peer::LoopbackBackend> server_;
    std::unique_ptr<peer::ActionPeer> peer_;
    std::unique_ptr<peer::ContentPeer> content_;
    // The social network's token checks, from the shipped tables.
    std::unique_ptr<peer::SocialNetworkPeer> social_;
};

// The backend a script's road signs in with: its "backend" value, else its first "backend"
// step; none (offline) without either (TownScriptRoadVerbs.cpp).
std::optional<RoadBackend::Tables> RoadBackendOf(const DictPtr& script);

}  // namespace town::test
