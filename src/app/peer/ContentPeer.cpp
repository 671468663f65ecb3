/*
 * Serves a manifest and files from memory through handlers registered on a loopback backend, and
 * lets a test script failures per file. Put and PutAs store bytes and register their path, after
 * which Answer handles the requests by looking the path up. One mutex guards the manifest, files,
 * fault queues and request records. Manifest builds a description and stores its files, but the
 * result is served only once it is passed to SetManifest.
 */
#include "app/peer/ContentPeer.h"

#include <span>

#include "backend/services/CirrantVersions.h"

namespace town::peer {

ContentPeer::ContentPeer(LoopbackBackend& backend) : backend_(backend) {
    backend_.Respond(kManifestPath,
                     [this](const LoopbackBackend::Received& r) { return Answer(r); });
}

ContentPeer::~ContentPeer() {
    // The handlers capture this, so they are replaced before the members they read are gone.
    backend_.Respond(kManifestPath, nullptr);
    std::lock_guard lock(mutex_);
    for (const auto& [digest, bytes] : files_) backend_.Respond("/cdn/" + digest, nullptr);
}

std::string ContentPeer::Root() const { return backend_.Url("/cdn/"); }

std::string ContentPeer::ManifestUrl() const { return backend_.Url(kManifestPath); }

std::string ContentPeer::Put(const std::string& bytes) {
    const std::string digest =
        CirrantVersions::CalculateMD5Hash(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            .value_or("");
    PutAs(digest, bytes);
    return digest;
}

void ContentPeer::PutAs(const std::string& digest, const std::string& bytes) {
    {
        // The bytes are stored before the path is registered, so the first request already finds
        // them.
        std::lock_guard lock(mutex_);
        files_[digest] = bytes;
    }
    backend_.Respond("/cdn/" + digest,
                     [this](const LoopbackBackend::Received& r) { return Answer(r); });
}

void ContentPeer::SetManifest(Json manifest) {
    std::lock_guard lock(mutex_);
    manifest_ = manifest.dump();
}

ContentPeer::Json ContentPeer::Manifest(
    int64_t version, const std::string& commit, const std::string& source,
    const std::vector<std::pair<std::string, std::string>>& files) {
    Json contents = Json::array();
    // Put locks the mutex itself, so this must run without holding it. Two names with equal bytes
    // get the same digest and share one stored file.
    for (const auto& [name, bytes] : files) contents.push_back({{"n", name}, {"d", Put(bytes)}});
    return {{"version", version}, {"commit", commit}, {"source", source}, {"contents", contents}};
}

void ContentPeer::FaultFile(const std::string& digest, Fault fault, int n) {
    std::lock_guard lock(mutex_);
    // Faults queue up behind earlier ones: two Stall and then one Status500 cover three requests.
    // An n of zero or less adds nothing.
    for (int i = 0; i < n; ++i) faults_[digest].push_back(fault);
}

void ContentPeer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<std::string> ContentPeer::RequestedDigests() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

int ContentPeer::ManifestRequests() const {
    std::lock_guard lock(mutex_);
    return manifestRequests_;
}

void ContentPeer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requested_.clear();
    manifestRequests_ = 0;
}

std::optional<LoopbackBackend::Reply> ContentPeer::Answer(
    const LoopbackBackend::Received& received) {
    std::lock_guard lock(mutex_);
    if (received.path == kManifestPath) {
        ++manifestRequests_;
        return LoopbackBackend::Reply::Send(200, manifest_);
    }
    const std::string digest = received.path.substr(std::string("/cdn/").size());
    // Recorded before the lookup, so a request answered 404 is listed too; it uses up no fault.
    requested_.push_back(digest);
    auto file = files_.find(digest);
    if (file == files_.end()) return LoopbackBackend::Reply::Send(404, "");
    std::vector<Fault>& faults = faults_[digest];
    if (faults.empty()) return LoopbackBackend::Reply::Send(200, file->second);
    const Fault fault = faults.front();
    faults.erase(faults.begin());
    switch (fault) {
        case Fault::Status500:
            return LoopbackBackend::Reply::Send(500, "");
        case Fault::Stall:
            return LoopbackBackend::Reply::Stall(file->second);
        case Fault::Truncate:
            // The length given is ten more than the body has: 100 for a file of 90 bytes.
            return LoopbackBackend::Reply::Truncate(file->second.size() + 10, file->second);
        case Fault::WrongBytes:
            // For a file stored by Put, the extra byte makes the content differ from what its
            // digest was computed from.
            return LoopbackBackend::Reply::Send(200, file->second + "!");
    }
    return std::nullopt;
}

}  // namespace town::peer
