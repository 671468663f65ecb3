/*
 * Keeps the reachability in an atomic and the address in a string under its own mutex. The two are
 * independent, so a reader during Reset can see one already restored and the other not.
 */
#include "platform/services/Network.h"

#include <atomic>
#include <mutex>

namespace town::platform {

namespace {

constexpr const char* kDefaultAddress = "192.168.0.2";

std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};

std::mutex& AddressMutex() {
    static std::mutex m;
    return m;
}

std::string& Address() {
    static std::string address = kDefaultAddress;
    return address;
}

}  // namespace

NetworkReachability Network::InternetReachability() { return g_reachability.load(); }

void Network::SetInternetReachability(NetworkReachability reachability) {
    g_reachability = reachability;
}

std::string Network::IpAddress() {
    std::lock_guard lock(AddressMutex());
    // Returned by value: a reference would be read after the lock is gone, while SetIpAddress may
    // be changing the string.
    return Address();
}

void Network::SetIpAddress(const std::string& address) {
    std::lock_guard lock(AddressMutex());
    Address() = address;
}

void Network::Reset() {
    g_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    SetIpAddress(kDefaultAddress);
}

}  // namespace town::platform
