// Points the backend library at another server than the shipped configuration names: at a
// loopback peer (trusting only its authority) or at a backend address (trusting the system).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace town::peer {

class LoopbackPeer;

class PeerWiring {
  public:
    // The address every URL of the shipped configuration resource starts with.
    static constexpr const char* kShippedAddress = "http://127.0.0.1:8080";
    // The shipped resource under the content folder.
    static constexpr const char* kShippedResource = "Resources/Cirrant/CirrantPR.bytes";

    // The shipped resource of contentRoot with each kShippedAddress replaced by address
    // (a trailing "/" dropped); none when it cannot be read.
    static std::optional<std::vector<uint8_t>> ResourceFor(const std::string& contentRoot,
                                                           const std::string& address);

    // The library trusts only the peer's authority and reads the shipped resource pointed at
    // the peer; the copy in the player's data is neither read nor written. False when the
    // shipped resource cannot be read (nothing is changed then).
    static bool UsePeer(const std::string& contentRoot, const LoopbackPeer& peer);
    // The same pointed at address, with the system's trust anchors.
    static bool UseBackend(const std::string& contentRoot, const std::string& address);
    // Back to the shipped resource and the system's anchors.
    static void Reset();

  private:
    static bool Use(const std::string& contentRoot, const std::string& address,
                    std::optional<std::string> anchors);
};

}  // namespace town::peer
