// The desktop stand-in of the app's phone plug-in: device ids, memory, boot times, URLs and mails.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/PhonePlugin.h"

namespace town::platform {

// Answers the phone plug-in's static calls from the machine: "Init" true; "GetIMEI" and
// "GetAllMACAddress" the empty text (no hardware address leaves the machine); "GetAndroidID" 16
// lower-case hex characters of an app-keyed HMAC-SHA256 of the machine id, else of a random id
// stored on first use; "GetTotalMemory" MemTotal in MB; "OpenURL" (1 = opened) and
// "SendEmail" through UrlOpener and MailComposer; "OpenDialog" through NativeAlert;
// "DeviceBootTime" and "DeviceTimeSinceBoot" in whole seconds from the boot clock.
class LinuxDevicePlugin : public PhonePlugin::Handler {
  public:
    static constexpr const char* kAppKey = "town.device-id.v1";
    static constexpr const char* kStoredIdFileName = "android_id";

    struct Options {
        std::string machineIdPath = "/etc/machine-id";
        // Where the random id is kept; empty: kStoredIdFileName in the persistent data folder.
        std::string storedIdPath;
        std::string meminfoPath = "/proc/meminfo";
        std::string appKey = kAppKey;
        // Whole seconds since boot; null reads CLOCK_BOOTTIME. None is a failed read.
        std::function<std::optional<int64_t>()> secondsSinceBoot;
    };

    LinuxDevicePlugin();
    explicit LinuxDevicePlugin(Options options);

    PhonePlugin::Result CallStatic(const std::string& method,
                                   const std::vector<PhonePlugin::Value>& args) override;

    std::string AndroidID();
    // MemTotal in MB; none when the file or the line cannot be read.
    std::optional<int64_t> TotalMemoryMB() const;
    std::optional<int64_t> SecondsSinceBoot() const;
    // The system's boot clock, CLOCK_BOOTTIME, in whole seconds.
    static std::optional<int64_t> BootClockSeconds();

  private:
    std::string StoredId();

    Options options_;
    std::mutex mutex_;
    std::string storedId_;  // kept for the run when it cannot be stored
};

}  // namespace town::platform
