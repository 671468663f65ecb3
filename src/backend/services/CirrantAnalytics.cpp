#include "backend/services/CirrantAnalytics.h"

#include "backend/accounts/CirrantTime.h"
#include "platform/services/Clock.h"

namespace town {

uint64_t CirrantAnalytics::AnalyticTime() {
    const int64_t now = CirrantTime::AdjustedServerTime();
    return now > 0 ? static_cast<uint64_t>(now) : 0;
}

uint32_t CirrantAnalytics::Fast_Rand() {
    if (!seeded) Reset();
    mRandVal += mRandSeed;
    if (mRandSeed % 2 != 0) mRandVal += mRandSeed;
    return mRandVal;
}

std::string CirrantAnalytics::GenerateGUID() {
    const auto ticks =
        static_cast<uint64_t>(platform::Clock::RealtimeSinceStartup() * 1000.0) & 0xFFFF;
    return std::to_string(AnalyticTime()) + std::to_string(Fast_Rand() & 0xFFFF) +
           std::to_string(ticks);
}

const std::string& CirrantAnalytics::DeviceGUID() {
    if (mDeviceGUID.empty()) {
        mDeviceGUID = GenerateGUID();
        mDeviceSequenceNumber = 0;
    }
    return mDeviceGUID;
}

uint64_t CirrantAnalytics::DeviceSequenceID() {
    DeviceGUID();
    return mDeviceSequenceNumber++;
}

void CirrantAnalytics::Reset() {
    mRandSeed = static_cast<uint32_t>(AnalyticTime());
    mRandVal = 0;
    seeded = true;
    mDeviceGUID.clear();
    mDeviceSequenceNumber = 0;
}

}  // namespace town
