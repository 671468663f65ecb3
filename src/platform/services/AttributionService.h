// Stand-in for the install-attribution service: records its configuration, whether it started
// and every tracked event with its revenue; a test fires the attribution callback.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace town::platform {

class AttributionService {
  public:
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    // What the service reports of an install's attribution; each text may be absent.
    struct Attribution {
        std::optional<std::string> network;
        std::optional<std::string> adgroup;
        std::optional<std::string> campaign;
        std::optional<std::string> creative;
        std::optional<std::string> trackerName;
        std::optional<std::string> trackerToken;
    };
    using AttributionCallback = std::function<void(const Attribution&)>;

    struct Config {
        std::string appToken;
        std::string environment;
        bool allowSuppressLogLevel = false;
        LogLevel logLevel = LogLevel::Info;
        bool sendInBackground = false;
        bool eventBuffering = false;
        bool launchDeferredDeeplink = false;
        AttributionCallback attributionChanged;
    };

    // An event to track: its token and, for a purchase, a revenue in hundredths.
    struct Event {
        std::string token;
        std::optional<double> revenue;
        std::string currency;
        void SetRevenue(double amount, const std::string& code) {
            revenue = amount;
            currency = code;
        }
    };

    static void Start(Config config);
    // Tracked whether or not the service has started, as its library queues them.
    static void TrackEvent(const Event& event);

    // --- For tests ------------------------------------------------------------------------------
    static bool Started();
    static std::optional<Config> StartedWith();
    static std::vector<Event> Tracked();
    // Called with each event as it is tracked, before it is kept (a test's probe of the order in
    // which the sinks were reached); none after Reset.
    static void OnTrack(std::function<void(const Event&)> observer);
    // Calls the attribution callback the start installed; nothing before a start.
    static void FireAttribution(const Attribution& attribution);
    static void Reset();
};

}  // namespace town::platform
