// The phone the backend library runs on in a test: the Android shim with a fixed device id,
// empty preference and key stores and no known accounts; all put back when it goes.
#pragma once

#include <string>

namespace town::test {

// Made after the test's folders are set (the preference store lies in the persistent folder);
// the key store's key goes to keyPath.
class BackendDevice {
  public:
    BackendDevice(const std::string& keyPath, const std::string& deviceID);
    ~BackendDevice();
    BackendDevice(const BackendDevice&) = delete;
    BackendDevice& operator=(const BackendDevice&) = delete;
};

}  // namespace town::test
