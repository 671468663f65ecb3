/*
 * Reports the machine's name as the device id and supplies an empty dictionary where the base
 * class would give a null pointer.
 */
#include "backend/accounts/CirrantPlatformWindows.h"

#include "backend/data/CirrantDictionary.h"
#include "platform/services/DeviceFacts.h"

namespace town {

CirrantPlatform::Text CirrantPlatformWindows::DeviceID() { return platform::DeviceFacts::Name(); }

std::shared_ptr<CirrantDictionary> CirrantPlatformWindows::GenerateDeviceDictionary() {
    return std::make_shared<CirrantDictionary>();
}

}  // namespace town
