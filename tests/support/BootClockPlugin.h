// The phone plug-in's boot clock as the desktop stand-in answers it, read from the process
// clock: a road test's fake time then moves the backend's server time on as it moves the game's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/PhonePlugin.h"

namespace town::test {

// "DeviceTimeSinceBoot" the clock's seconds since start-up and "DeviceBootTime" the device
// clock less those; every other method is unknown, as with configured answers alone.
class BootClockPlugin final : public platform::PhonePlugin::Handler {
  public:
    platform::PhonePlugin::Result CallStatic(
        const std::string& method, const std::vector<platform::PhonePlugin::Value>&) override {
        const auto since = static_cast<int64_t>(platform::Clock::RealtimeSinceStartup());
        if (method == "DeviceTimeSinceBoot") return {true, since, {}};
        if (method == "DeviceBootTime") return {true, platform::Clock::UnixSeconds() - since, {}};
        return {false, {}, "no static method " + method};
    }
};

}  // namespace town::test
