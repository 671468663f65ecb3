// The content server for library tests on "/cdn/": a manifest and files served by digest, with
// scripted faults per file.
#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"

namespace town::peer {

class ContentPeer {
  public:
    using Json = nlohmann::ordered_json;

    // What the next requests of one file get instead of its bytes.
    enum class Fault { Status500, Stall, Truncate, WrongBytes };

    static constexpr const char* kManifestPath = "/cdn/manifest.json";

    explicit ContentPeer(LoopbackBackend& backend);
    ~ContentPeer();
    ContentPeer(const ContentPeer&) = delete;
    ContentPeer& operator=(const ContentPeer&) = delete;

    // "http://127.0.0.1:<port>/cdn/".
    std::string Root() const;
    std::string ManifestUrl() const;

    // Serves the bytes under their MD5; returns the digest.
    std::string Put(const std::string& bytes);
    // Serves the bytes under a path of its own choosing (a digest in another form).
    void PutAs(const std::string& digest, const std::string& bytes);
    // The manifest served from now on.
    void SetManifest(Json manifest);
    // {"version", "commit", "source", "contents": [{"n", "d"}, ...]} of name -> bytes, each
    // file put on the server.
    Json Manifest(int64_t version, const std::string& commit, const std::string& source,
                  const std::vector<std::pair<std::string, std::string>>& files);
    // The next n requests of that digest get the fault.
    void FaultFile(const std::string& digest, Fault fault, int n);
    void ClearFaults();

    // The digests requested, in the order the requests arrived (the manifest left out).
    std::vector<std::string> RequestedDigests() const;
    int ManifestRequests() const;
    void ClearRequests();

  private:
    std::optional<LoopbackBackend::Reply> Answer(const LoopbackBackend::Received& received);

    LoopbackBackend& backend_;
    mutable std::mutex mutex_;
    std::string manifest_ = "{}";
    std::map<std::string, std::string> files_;
    std::map<std::string, std::vector<Fault>> faults_;
    std::vector<std::string> requested_;
    int manifestRequests_ = 0;
};

}  // namespace town::peer
