// The device's network reachability and address, set by the host or a test.
#pragma once

#include <string>

namespace town::platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Network {
  public:
    // Reachable via the local area network at "192.168.0.2" until set otherwise.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static std::string IpAddress();
    static void SetIpAddress(const std::string& address);
    static void Reset();
};

}  // namespace town::platform
