// Stand-in for the analytics services: records each event with its parameters as JSON text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace town::platform {

class AnalyticsService {
  public:
    // One event as it would have been sent.
    struct Event {
        std::string service;  // "backend" (stat events) or "events" (event analytics)
        std::string name;
        std::string parameters;  // a JSON object
    };

    static constexpr std::string_view kEventService = "events";

    // Dropped once the event service has stopped (for that service only).
    static void Send(std::string_view service, std::string_view name, std::string parameters);
    static std::vector<Event> Events();
    // The app quits: the event service sends nothing more until Reset.
    static void StopEventService();
    static bool EventServiceStopped();
    // Forgets the events and starts the event service again.
    static void Reset();
};

}  // namespace town::platform
