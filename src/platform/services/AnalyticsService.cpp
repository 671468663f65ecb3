#include "platform/services/AnalyticsService.h"

#include <mutex>

namespace town::platform {

namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<AnalyticsService::Event>& Recorded() {
    static std::vector<AnalyticsService::Event> events;
    return events;
}

bool& Stopped() {
    static bool stopped = false;
    return stopped;
}

}  // namespace

void AnalyticsService::Send(std::string_view service, std::string_view name,
                            std::string parameters) {
    std::lock_guard lock(Mutex());
    if (service == kEventService && Stopped()) return;
    Recorded().push_back({std::string(service), std::string(name), std::move(parameters)});
}

std::vector<AnalyticsService::Event> AnalyticsService::Events() {
    std::lock_guard lock(Mutex());
    return Recorded();
}

void AnalyticsService::StopEventService() {
    std::lock_guard lock(Mutex());
    Stopped() = true;
}

bool AnalyticsService::EventServiceStopped() {
    std::lock_guard lock(Mutex());
    return Stopped();
}

void AnalyticsService::Reset() {
    std::lock_guard lock(Mutex());
    Recorded().clear();
    Stopped() = false;
}

}  // namespace town::platform
