// Whether the machine has a network interface that could reach a server (the system's view).
#pragma once

namespace town::platform {

class InterfaceReachability {
  public:
    // True when an interface that is up and not a loopback holds an address other than
    // "127.0.0.1" and "0.0.0.0" (IPv6: other than "::", "::1" and link-local addresses, which
    // every up interface has without a network). Walks the interface list: not for every frame.
    static bool HasUsableAddress();
};

}  // namespace town::platform
