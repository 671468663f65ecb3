/*
 * Points the backend core at an address by rewriting the shipped resource in memory and installing
 * a reader that returns it, together with the trust anchors for the handshake. Reset clears both.
 */
#include "app/peer/PeerWiring.h"

#include "app/peer/LoopbackPeer.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/core/CirrantInternalProperties.h"
#include "platform/services/FileSystem.h"

namespace town::peer {

std::optional<std::vector<uint8_t>> PeerWiring::ResourceFor(const std::string& contentRoot,
                                                            const std::string& address) {
    const std::optional<std::string> path =
        platform::FileSystem::JoinInside(contentRoot, kShippedResource);
    if (!path) return std::nullopt;
    std::optional<std::string> text = platform::FileSystem::ReadAllText(*path);
    if (!text) return std::nullopt;
    // Trailing slashes go, so that a path following the address in the resource does not get a
    // double one.
    std::string to = address;
    while (to.ends_with('/')) to.pop_back();
    const std::string from = kShippedAddress;
    // The search resumes after the inserted text, so an address that contains the shipped one is
    // not replaced again without end. A 21-character address put in at 10 continues the search at
    // 31.
    for (size_t at = text->find(from); at != std::string::npos;
         at = text->find(from, at + to.size()))
        text->replace(at, from.size(), to);
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool PeerWiring::UsePeer(const std::string& contentRoot, const LoopbackPeer& peer) {
    return Use(contentRoot, peer.Url(), peer.AuthorityPem());
}

bool PeerWiring::UseBackend(const std::string& contentRoot, const std::string& address) {
    // Passing no anchors clears those an earlier UsePeer set.
    return Use(contentRoot, address, std::nullopt);
}

void PeerWiring::Reset() {
    CirrantInternalProperties::SetResourceReader(nullptr);
    CirrantHandshakeCrypto::SetTrustAnchors(std::nullopt);
}

bool PeerWiring::Use(const std::string& contentRoot, const std::string& address,
                     std::optional<std::string> anchors) {
    // Made before anything is set, so a failure leaves the wiring as it was.
    std::optional<std::vector<uint8_t>> resource = ResourceFor(contentRoot, address);
    if (!resource) return false;
    CirrantHandshakeCrypto::SetTrustAnchors(std::move(anchors));
    CirrantInternalProperties::SetResourceReader(
        [bytes = std::move(*resource)]() -> std::optional<std::vector<uint8_t>> { return bytes; });
    return true;
}

}  // namespace town::peer
