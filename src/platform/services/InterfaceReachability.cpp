/*
 * Walks the system's interface list and stops at the first usable address; it looks at local
 * configuration only and contacts no server.
 */
#include "platform/services/InterfaceReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace town::platform {

namespace {

// The address is stored in network byte order and the INADDR constants are in host order, hence
// the conversion before comparing.
bool UsableIpv4(const sockaddr_in& address) {
    const uint32_t host = ntohl(address.sin_addr.s_addr);
    return host != INADDR_LOOPBACK && host != INADDR_ANY;
}

bool UsableIpv6(const sockaddr_in6& address) {
    const in6_addr& a = address.sin6_addr;
    return !IN6_IS_ADDR_UNSPECIFIED(&a) && !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_LINKLOCAL(&a);
}

}  // namespace

bool InterfaceReachability::HasUsableAddress() {
    ifaddrs* list = nullptr;
    // A failed query counts as having no address, and there is no list to free.
    if (getifaddrs(&list) != 0) return false;
    bool usable = false;
    for (const ifaddrs* entry = list; entry && !usable; entry = entry->ifa_next) {
        // An interface without an address is listed with a null pointer here.
        if (!entry->ifa_addr) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_INET) {
            sockaddr_in address;
            // Copied because the generic sockaddr need not be typed or aligned for direct access
            // as sockaddr_in.
            std::memcpy(&address, entry->ifa_addr, sizeof(address));
            usable = UsableIpv4(address);
        } else if (family == AF_INET6) {
            sockaddr_in6 address;
            std::memcpy(&address, entry->ifa_addr, sizeof(address));
            usable = UsableIpv6(address);
        }
    }
    // The loop ends through its condition instead of returning, so the list is freed on every
    // path.
    freeifaddrs(list);
    return usable;
}

}  // namespace town::platform
